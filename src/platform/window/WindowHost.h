// The desktop on which the inner windows lie. It keeps their stacking order, the active window and modality.
//
// Modality is a matter of order alone: whatever lies below the topmost modal window takes no input. Nothing is
// disabled, since scripts read that state, and nothing waits, so timers and replies go on.
#pragma once

#include <QPointer>
#include <QWidget>

namespace zun {

class InnerWindow;

class WindowHost final : public QWidget {
    Q_OBJECT

public:
    // The host inside the program window.
    static WindowHost& instance();

    // The shown windows, lowest first.
    const QList<InnerWindow*>& windows() const { return m_stack; }
    InnerWindow* activeWindow() const { return m_active; }

    // Whether a modal window keeps input from this widget.
    bool isBlocked(const QWidget* widget) const;

    // A widget that fills the host below all windows. The host owns it; deleting it takes it away.
    void setBackdrop(QWidget* backdrop);

    // The part of the host that the program window shows.
    QRect visibleArea() const;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class InnerWindow;
    friend class ProgramWindow;

    WindowHost();

    void putOnTop(InnerWindow& window);
    void activateTop(InnerWindow& window);
    void withdraw(InnerWindow& window);
    void restack();
    void activate(InnerWindow* window);
    void markActive(InnerWindow* window);
    void shutDown();

    qsizetype topModalIndex() const;
    void followFocus(QWidget* focus);
    void followPress(QWidget& receiver, const QPoint& position);

    QList<InnerWindow*> m_stack;
    InnerWindow* m_active = nullptr;
    QWidget* m_shield;
    QPointer<QWidget> m_backdrop;
    QPointer<QWidget> m_backdropFocus;
};

} // namespace zun
