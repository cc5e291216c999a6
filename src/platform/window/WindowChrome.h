// What surrounds the content of an inner window: the title bar, the border that resizes it, and its shadow.
//
// They are painted in the theme's colours and font, whatever a script gives the window itself.
#pragma once

#include <QWidget>

namespace zun {

class InnerWindow;
class TitleButton;

class TitleBar final : public QWidget {
public:
    static constexpr int HEIGHT = 28;
    static constexpr QColor BORDER{0xb4, 0xbc, 0xc8};

    // The object names of the buttons.
    static constexpr char CLOSE[] = "close";
    static constexpr char MAXIMISE[] = "maximise";
    static constexpr char ICONIFY[] = "iconify";

    explicit TitleBar(InnerWindow& window);

    // Catches up with the state of the window.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void toggleMaximised();

    InnerWindow& m_window;
    TitleButton* m_close;
    TitleButton* m_maximise;
    TitleButton* m_iconify;
    int m_titleEnd = 0;
    QPoint m_grip; // where in the bar the drag began
};

// An unseen ring over the outermost pixels of the window.
class ResizeBorder final : public QWidget {
public:
    static constexpr QSize SMALLEST_WINDOW{140, 60};

    explicit ResizeBorder(InnerWindow& window);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Qt::Edges edgesAt(const QPoint& point) const;
    QRect draggedBounds(const QPoint& distance) const;

    InnerWindow& m_window;
    Qt::Edges m_dragged;
    QPoint m_start; // global
    QRect m_startBounds;
};

class WindowShadow final : public QWidget {
public:
    static constexpr QMargins REACH{14, 10, 14, 18};

    explicit WindowShadow(InnerWindow& window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    InnerWindow& m_window;
};

} // namespace zun
