#include "gui/graph/GraphPanel.h"

#include "gui/GuiUtil.h"
#include "gui/layout/WidgetState.h"
#include "gui/pane/ScrollPane.h"
#include "gui/peer/Peer.h"
#include "misc/ScopedValue.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace zun {

namespace {

// A panel in a scroll pane may be far larger than any screen. It is then painted from its records each time.
constexpr double MOST_STORED_PIXELS = 4096 * 4096;

bool isViewOfScrollPane(const QWidget& widget)
{
    const QWidget* container = widget.parentWidget();
    while (container && !Peer::of(container))
        container = container->parentWidget();
    return dynamic_cast<const ScrollPane*>(container);
}

} // namespace

GraphPanel::GraphPanel() : m_font(font()), m_drawing({0, 0}, Qt::transparent, m_font, Drawing::Purpose::Screen)
{
    setMouseTracking(true);
}

void GraphPanel::refresh()
{
    // A pass may ask for one more, but that one may not: a model that always does would never let the panel rest.
    if ((m_inPass && m_askedByPass) || std::exchange(m_queued, true))
        return;
    const auto run = [this, askedByPass = m_inPass] {
        const ScopedValue origin(m_askedByPass, askedByPass);
        runQueuedPass();
    };
    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
}

void GraphPanel::runQueuedPass()
{
    if (isVisible())
        adjustSizeInPane();
    m_queued = false;
    if (isVisible())
        renderNow();
}

void GraphPanel::renderAllIn(QWidget& widget)
{
    // Each pass may take any of the others away.
    QList<QPointer<GraphPanel>> panels;
    for (QWidget* part : widget.findChildren<QWidget*>() + QWidgetList{&widget}) {
        if (auto* panel = dynamic_cast<GraphPanel*>(part); panel && (part == &widget || isShown(*part)))
            panels += panel;
    }
    for (const QPointer<GraphPanel>& panel : panels) {
        if (panel)
            panel->renderNow();
    }
}

void GraphPanel::renderNow()
{
    if (m_inPass)
        return;
    m_drawing = runPass(size(), Drawing::Purpose::Screen);
    m_picture = {};
    if (!m_drawing.titleLine())
        m_hint.reset();
    update();
}

// A model that captures its own graph gets what the screen shows.
void GraphPanel::renderPicture(QImage& canvas)
{
    const Drawing drawing = m_inPass ? m_drawing : runPass(canvas.size(), Drawing::Purpose::Picture);
    QPainter painter(&canvas);
    drawing.paint(painter, canvas.rect());
    if (const std::optional<Label> title = drawing.titleLine())
        title->paint(painter);
}

Drawing GraphPanel::runPass(const QSize& size, Drawing::Purpose purpose)
{
    const ScopedValue inPass(m_inPass, true);
    Drawing drawing(size, palette().color(QPalette::Active, QPalette::Window), m_font, purpose);
    onRender(drawing);
    return drawing;
}

// A view fills its pane anyway. But a pane takes its size from its view, so if neither has one, both would vanish.
void GraphPanel::adjustSizeInPane()
{
    if (width() > 0 || !isViewOfScrollPane(*this))
        return;
    const QWidget* around = parentWidget();
    while (around->contentsRect().width() <= 0 && around->parentWidget())
        around = around->parentWidget();
    setPreferredSize(*this, around->contentsRect().size());
    resize(around->contentsRect().size());
}

void GraphPanel::setHint(const std::optional<Hint>& hint)
{
    if (std::exchange(m_hint, hint) != hint)
        update(0, 0, width(), m_font.height());
}

bool GraphPanel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::PaletteChange: refresh(); break;
    case QEvent::EnabledChange:
        // A disabled panel hears of no more moves, so it would keep what the last one showed.
        if (underMouse())
            GuiUtil::setCompCursor({});
        setHint({});
        refresh();
        break;
    case QEvent::Leave: GuiUtil::setCompCursor({}); break;
    default: break;
    }
    return QWidget::event(event);
}

void GraphPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal density = painter.deviceTransform().m11();
    if (size() == m_drawing.size() && density * density * width() * height() <= MOST_STORED_PIXELS)
        painter.drawPixmap(0, 0, picture(density));
    else
        m_drawing.paint(painter, event->rect());
    if (const std::optional<Label> title = m_drawing.titleLine(m_hint))
        title->paint(painter);
}

const QPixmap& GraphPanel::picture(qreal density)
{
    if (m_picture.isNull() || m_picture.devicePixelRatio() != density) {
        m_picture = QPixmap(int(std::ceil(width() * density)), int(std::ceil(height() * density)));
        m_picture.setDevicePixelRatio(density);
        if (m_drawing.background().alpha() < 255)
            m_picture.fill(Qt::transparent);
        QPainter painter(&m_picture);
        m_drawing.paint(painter, rect().adjusted(0, 0, 1, 1));
    }
    return m_picture;
}

// Qt marks every second press of a run as a double click, and the third as an ordinary one.
int GraphPanel::clickCountOf(const QMouseEvent& press) const
{
    if (press.type() == QEvent::MouseButtonDblClick)
        return m_press.count + 1;
    const bool soon = press.timestamp() - m_press.time < quint64(QApplication::doubleClickInterval());
    const bool close =
        (press.position().toPoint() - m_press.point).manhattanLength() < QApplication::startDragDistance();
    return m_press.count > 1 && soon && close ? m_press.count + 1 : 1;
}

void GraphPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    if (m_dragPoint)
        endDrag(*m_dragPoint);
    m_press = {event->position().toPoint(), event->timestamp(), clickCountOf(*event)};
    m_dragPoint = m_press.point;
    onDrag(m_press.point, DragPhase::Start);
}

void GraphPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (!event->buttons().testFlag(Qt::LeftButton)) {
        if (m_dragPoint) // the panel was hidden or disabled at the release
            endDrag(*m_dragPoint);
        onHover(point);
    } else if (m_dragPoint && point != m_dragPoint) {
        m_dragPoint = point;
        onDrag(point, DragPhase::Interim);
    }
}

void GraphPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragPoint)
        return event->ignore();
    const QPoint point = event->position().toPoint();
    endDrag(point);
    if (rect().contains(point))
        onClick(m_press.point, m_press.count);
}

void GraphPanel::endDrag(QPoint point)
{
    m_dragPoint.reset();
    onDrag(point, DragPhase::End);
}

} // namespace zun
