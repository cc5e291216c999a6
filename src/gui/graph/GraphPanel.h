// The widget of the drawn tags. It shows the Drawing of the last pass, and turns the mouse into drags and clicks.
//
// A pass runs script code, which may report errors, resize the panel or capture it. So it never runs inside a paint: it
// is queued after a refresh, a resize or a show, and a paint only shows what is stored.
#pragma once

#include "gui/graph/Drawing.h"

#include <QWidget>

#include <functional>

namespace zun {

// A drag starts at every press of the left button and ends at its release, wherever that happens.
enum class DragPhase { Start, Interim, End };

class GraphPanel final : public QWidget {
public:
    GraphPanel();

    std::function<void(Drawing&)> onRender;
    std::function<void(const QPoint&)> onHover;
    std::function<void(const QPoint&, DragPhase)> onDrag;

    // After the end of a drag that ends on the panel, with the point of the press. The count is 2 for the second click
    // of a double click, and so on.
    std::function<void(const QPoint&, int count)> onClick;

    // For a tag that needs a size of its own.
    std::function<QSize()> onSizeHint = [] { return QSize(); };
    QSize sizeHint() const override { return onSizeHint(); }

    // The font that the panel was made with. A later one does not count.
    const GraphFont& graphFont() const { return m_font; }
    const Drawing& drawing() const { return m_drawing; }

    // Asks for a pass, which runs later and only while the panel is on the screen.
    void refresh();

    // Runs a pass at once in every panel that the widget is or shows, on the screen or not.
    static void renderAllIn(QWidget& widget);

    // Runs a pass of its own at the canvas' size and paints it there.
    void renderPicture(QImage& canvas);

    // It stays through later passes, and takes none itself.
    const std::optional<Hint>& hint() const { return m_hint; }
    void setHint(const std::optional<Hint>& hint);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Press {
        QPoint point;
        quint64 time = 0;
        int count = 0;
    };

    void runQueuedPass();
    void renderNow();
    Drawing runPass(const QSize& size, Drawing::Purpose purpose);
    void adjustSizeInPane();
    const QPixmap& picture(qreal density);

    int clickCountOf(const QMouseEvent& press) const;
    void endDrag(QPoint point);

    GraphFont m_font;
    Drawing m_drawing;
    QPixmap m_picture; // the drawing, once it has been painted
    std::optional<Hint> m_hint;

    bool m_queued = false;
    bool m_inPass = false;
    bool m_askedByPass = false;

    Press m_press;
    std::optional<QPoint> m_dragPoint;
};

} // namespace zun
