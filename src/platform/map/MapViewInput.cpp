// How the map view answers the mouse. Whoever hears of a marker's input may remove or delete any marker, so a marker
// is signalled last, or held by a QPointer.

#include "platform/map/MapView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

namespace zun::map {
namespace {

// Searches from the back, because later markers are painted over earlier ones. Null when none
// passes the test.
template <class Test>
Marker* topmost(const QList<Marker*>& markers, Test test)
{
    const auto found = std::find_if(markers.rbegin(), markers.rend(), test);
    return found == markers.rend() ? nullptr : *found;
}

bool takesInput(const MarkerOptions& options)
{
    return options.clickable || options.draggable;
}

bool hasTooltip(const MarkerOptions& options)
{
    return !options.tooltip.isEmpty();
}

} // namespace

Marker* MapView::infoOwnerAt(QPointF point) const
{
    return topmost(visibleMarkers(), [&](const Marker* marker) {
        return marker->info() && marker->info()->frame(infoSetting(*marker)).contains(point);
    });
}

Marker* MapView::markerAt(QPointF point, bool (*counts)(const MarkerOptions&)) const
{
    // An open info window shields whatever lies beneath it, so no marker there can be pressed,
    // hovered or asked for its tooltip.
    if (infoOwnerAt(point))
        return nullptr;
    return topmost(visibleMarkers(),
                   [&](const Marker* marker) { return counts(marker->options()) && areaOf(*marker).contains(point); });
}

void MapView::setHovered(Marker* marker)
{
    if (m_hovered == marker)
        return;
    if (marker)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // The new marker is stored before anyone is signalled. A receiver of Out may delete or remove
    // it, which clears m_hovered, so Over is sent through the member and not through the
    // parameter.
    if (Marker* left = std::exchange(m_hovered, marker))
        Q_EMIT left->input(Marker::Input::Out);
    if (m_hovered)
        Q_EMIT m_hovered->input(Marker::Input::Over);
}

bool MapView::event(QEvent* event)
{
    const auto* help = event->type() == QEvent::ToolTip ? static_cast<QHelpEvent*>(event) : nullptr;
    const Marker* marker = help ? markerAt(help->pos(), hasTooltip) : nullptr;
    if (!marker)
        return QWidget::event(event);
    // Qt would guess whether the text is HTML.
    const QString text = Qt::convertFromPlainText(marker->options().tooltip);
    QToolTip::showText(help->globalPos(), text, this, areaOf(*marker).toAlignedRect());
    return true;
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (!m_ready || event->button() != Qt::LeftButton)
        return event->ignore();
    const QPointF point = event->position();
    // A press on an info window ends here, whether or not it hits the close mark. It starts no
    // press, so neither a drag nor a click can follow from it.
    if (Marker* owner = infoOwnerAt(point)) {
        if (owner->info()->closeMark(infoSetting(*owner)).contains(point))
            owner->closeInfo();
        return;
    }
    Marker* marker = markerAt(point, takesInput);
    // The offset keeps a dragged marker from jumping to the pointer. A marker at (100, 100)
    // grabbed at (103, 90) has the offset (-3, 10), so a move to (113, 90) puts it at (110, 100).
    m_press = Press{point, marker, marker ? pointOf(marker->position()) - point : QPointF(),
                    event->type() == QEvent::MouseButtonDblClick};
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    if (!(event->buttons() & Qt::LeftButton))
        m_press.reset();
    if (!m_press)
        return setHovered(markerAt(point, takesInput));
    // Until the threshold is passed, the press keeps its first point, so small moves add up. After
    // that each move counts, and the first pan covers the whole way from the press.
    if (!m_press->moved && (point - m_press->point).manhattanLength() < QApplication::startDragDistance())
        return;

    m_press->moved = true;
    const QPointF previous = std::exchange(m_press->point, point);
    Marker* marker = m_press->marker;
    if (!marker || !marker->options().draggable)
        return panBy(previous - point);
    marker->setPosition(positionAt(point + m_press->grabOffset));
    Q_EMIT marker->input(Marker::Input::Drag);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return event->ignore();
    // The press is taken out first, so a receiver of Click finds none in progress. A drag, or the
    // second press of a double click, makes no Click.
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (press && !press->moved && !press->isSecond && press->marker && press->marker->options().clickable)
        Q_EMIT press->marker->input(Marker::Input::Click);
}

// It is a press as well, so that a drag may follow a click at once.
void MapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // mousePressEvent() may return without setting a press; with the old one gone, an empty
    // m_press afterwards means that this event was refused or fell on an info window.
    m_press.reset();
    mousePressEvent(event);
    if (!m_press)
        return;
    if (Marker* marker = m_press->marker) {
        if (marker->options().clickable)
            Q_EMIT marker->input(Marker::Input::DoubleClick);
    } else if (m_doubleClickZooms) {
        zoomAround(event->position(), 1);
    }
}

// A touch pad sends fractions of a wheel step.
void MapView::wheelEvent(QWheelEvent* event)
{
    if (!m_ready)
        return event->ignore();
    // The division rounds towards zero and the rest carries over with its sign. Three events of 50
    // add up to 150: one step of 120, with 30 kept.
    const auto [steps, rest] = std::div(m_wheelRest + event->angleDelta().y(), QWheelEvent::DefaultDeltasPerStep);
    m_wheelRest = rest;
    if (steps != 0)
        zoomAround(event->position(), steps);
}

void MapView::leaveEvent(QEvent*)
{
    setHovered(nullptr);
}

} // namespace zun::map
