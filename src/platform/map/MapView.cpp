// The state and the painting of the map view. Its answers to the mouse are in MapViewInput.cpp.

#include "platform/map/MapView.h"

#include "Settings.h"
#include "platform/map/MapControls.h"
#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QPaintEvent>
#include <QPainter>

namespace zun::map {
namespace {

constexpr int CONTROL_MARGIN = 10;

// How many levels up a coarser tile is looked for, to stand in for one that has not arrived.
constexpr int STAND_IN_LEVELS = 4;

// Rounds down rather than towards zero, since pixels west of the world are negative: pixel -1
// belongs to tile -1, where a bare cast would give 0.
int tileIndex(double pixel)
{
    return static_cast<int>(std::floor(pixel / TILE_SIZE));
}

} // namespace

MapView::MapView(QString waitingText) : m_waitingText(std::move(waitingText))
{
    setMouseTracking(true);
    // The direction is scaled by the view's size and divided by three, so in a view 600 pixels
    // wide a step of one to the right pans by 200.
    m_controls[Navigation] = createNavigationControl(
        this, [this](QPoint direction) { panBy(QPointF(direction.x() * width(), direction.y() * height()) / 3); },
        [this](int levels) { setZoom(m_zoom + levels); });
    m_controls[Types] = createTypeControl(this, m_service.typeNames(), [this](int type) {
        m_type = type;
        update();
    });
    // Both controls must exist by now, as both are moved here. They stay hidden, because m_ready
    // is still false.
    placeControls();
    connect(&m_service, &MapService::tileArrived, this, &MapView::onTileArrived);
}

void MapView::start(const QString& key)
{
    m_service.setKey(key);
    m_started = true;
    askForFirstTiles();
}

void MapView::showEvent(QShowEvent*)
{
    askForFirstTiles();
}

// Not left to a paint: a map that is covered or scrolled out of sight gets none, and must become ready all the same.
void MapView::askForFirstTiles()
{
    // Both start() and showEvent() lead here, so the two may come in either order. The images
    // returned below are dropped: the calls matter for the requests they cause. At the initial
    // zoom of 1 that is a grid of 2 by 2 tiles.
    if (!m_started || m_ready || !isVisible())
        return;
    for (int y = 0; y < 1 << m_zoom; ++y) {
        for (int x = 0; x < 1 << m_zoom; ++x)
            m_service.tile(m_type, m_zoom, x, y);
    }
}

void MapView::onTileArrived()
{
    update();
    // The first arrival alone gets past this line; later ones just repaint. m_ready is true before
    // placeControls() runs, which would otherwise keep the controls hidden, and before the
    // receivers of ready() are called.
    if (std::exchange(m_ready, true))
        return;
    placeControls();
    Q_EMIT ready();
}

void MapView::setCentre(LatLng centre)
{
    m_centre = centre;
    update();
}

void MapView::setZoom(int zoom)
{
    m_zoom = std::clamp(zoom, 0, MAX_ZOOM);
    update();
}

void MapView::panBy(QPointF pixels)
{
    setCentre(LatLng::atPixel(m_centre.pixel(m_zoom) + pixels, m_zoom));
}

// Keeps the place under the pointer where it is. The anchor has to be read before the zoom
// changes, because positionAt() depends on it. It then becomes the centre and is panned back: in a
// view of 400 by 300 with the pointer at (300, 150), the pan is (-100, 0), which puts the anchor
// 100 pixels right of the middle again.
void MapView::zoomAround(QPointF point, int levels)
{
    const LatLng anchor = positionAt(point);
    setZoom(m_zoom + levels);
    setCentre(anchor);
    panBy(QRectF(rect()).center() - point);
}

void MapView::setControl(Control control, bool on)
{
    m_wantsControl[control] = on;
    placeControls();
}

void MapView::placeControls()
{
    // A control shows only once the map is ready and the control has been asked for, so this runs
    // again whenever either changes. A resize needs it too, since the second control hangs from
    // the right edge.
    for (const Control control : {Navigation, Types})
        m_controls[control]->setVisible(m_ready && m_wantsControl[control]);
    m_controls[Navigation]->move(CONTROL_MARGIN, CONTROL_MARGIN);
    m_controls[Types]->move(width() - CONTROL_MARGIN - m_controls[Types]->sizeHint().width(), CONTROL_MARGIN);
}

void MapView::resizeEvent(QResizeEvent*)
{
    placeControls();
}

bool MapView::addMarker(Marker& marker)
{
    if (m_markers.contains(&marker))
        return false;
    m_markers.append(&marker);
    connect(&marker, &Marker::changed, this, qOverload<>(&QWidget::update));
    // A QPointer is already null when destroyed() is emitted, so the entry is found as a null and
    // not by its address.
    connect(&marker, &QObject::destroyed, this, [this] {
        m_markers.removeAll(nullptr);
        update();
    });
    update();
    return true;
}

void MapView::removeMarker(Marker& marker)
{
    // Drops both connections made by addMarker(); otherwise adding the marker again would double
    // them.
    marker.disconnect(this);
    m_markers.removeOne(&marker);
    // The hover ends without an Out signal, so the cursor is reset here and not through
    // setHovered(). Dropping the press below ends a drag and keeps the release from counting as a
    // click.
    if (m_hovered == &marker) {
        m_hovered.clear();
        unsetCursor();
    }
    if (m_press && m_press->marker == &marker)
        m_press.reset();
    update();
}

void MapView::clearMarkers()
{
    while (!m_markers.isEmpty())
        removeMarker(*m_markers.first());
}

QList<Marker*> MapView::visibleMarkers() const
{
    QList<Marker*> visible;
    std::ranges::copy_if(m_markers, std::back_inserter(visible), &Marker::isVisible);
    return visible;
}

// The world pixel in the top left corner: a whole one, so that tiles stay sharp.
QPointF MapView::worldOrigin() const
{
    return (m_centre.pixel(m_zoom) - QRectF(rect()).center()).toPoint();
}

QPointF MapView::pointOf(LatLng position) const
{
    const QPointF point = position.pixel(m_zoom) - worldOrigin();
    // Shifts x by whole worlds until it is at most half a world from the middle of the view. With
    // a view 400 wide and a world of 512, a raw x of 500 gives 200 + remainder(300, 512) = 200 -
    // 212 = -12. There is no such repeat for y.
    return {width() / 2.0 + std::remainder(point.x() - width() / 2.0, worldSize(m_zoom)), point.y()};
}

LatLng MapView::positionAt(QPointF point) const
{
    return LatLng::atPixel(worldOrigin() + point, m_zoom);
}

QRectF MapView::areaOf(const Marker& marker) const
{
    return marker.bounds().translated(pointOf(marker.position()));
}

void MapView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_ready)
        return painter.drawText(QRect(0, 0, width(), std::max(20, fontMetrics().height())), Qt::AlignVCenter,
                                m_waitingText);
    paintTiles(painter, event->rect());
    paintMarkers(painter);
    paintAttribution(painter);
}

// In a scroll pane the whole view may have more tiles than the cache holds, and would fetch them for ever.
void MapView::paintTiles(QPainter& painter, const QRect& exposed)
{
    painter.fillRect(exposed, Theme::DESKTOP);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint origin = worldOrigin().toPoint();
    const QRect world = exposed.translated(origin);
    const int count = 1 << m_zoom;
    // Rows stop at the edges of the world, but columns run on past them. The mask wraps a column,
    // which works because count is a power of two: with 4 columns, -1 becomes 3. The area keeps
    // the unwrapped column, so each copy of the world lands in its own place.
    for (int y = std::max(0, tileIndex(world.top())); y <= std::min(count - 1, tileIndex(world.bottom())); ++y) {
        for (int x = tileIndex(world.left()); x <= tileIndex(world.right()); ++x) {
            const QRect area(QPoint(x, y) * TILE_SIZE - origin, QSize(TILE_SIZE, TILE_SIZE));
            paintTile(painter, area, x & (count - 1), y);
        }
    }
}

void MapView::paintTile(QPainter& painter, const QRect& area, int x, int y)
{
    if (const QImage tile = m_service.tile(m_type, m_zoom, x, y); !tile.isNull())
        return painter.drawImage(area, tile);
    // Looks only in the cache, so standing in causes no further requests. The bound by m_zoom
    // keeps the level from going below 0. If nothing is found, the background stays.
    for (int up = 1; up <= std::min(m_zoom, STAND_IN_LEVELS); ++up) {
        const QImage coarse = m_service.cachedTile(m_type, m_zoom - up, x >> up, y >> up);
        if (coarse.isNull())
            continue;
        // The part of the coarse tile that covers this one. Two levels up, column 13 lies in
        // coarse column 3, at part 13 % 4 = 1; in an image 256 wide each part is 64, so the source
        // starts at 64.
        const int parts = 1 << up;
        const double side = double(coarse.width()) / parts;
        return painter.drawImage(area, coarse, QRectF(x % parts * side, y % parts * side, side, side));
    }
}

void MapView::paintMarkers(QPainter& painter) const
{
    const SmoothPainting smooth(painter);
    const QList<Marker*> markers = visibleMarkers();
    // Three passes keep all circles below all pins, and all info windows above them. Circles are
    // not skipped by the marker's own area, as one may reach into the view from a marker outside
    // it.
    for (const Marker* marker : markers)
        marker->paintCircle(painter, pointOf(marker->position()), m_zoom, rect());
    for (const Marker* marker : markers) {
        if (areaOf(*marker).intersects(rect()))
            marker->paint(painter, pointOf(marker->position()));
    }
    for (const Marker* marker : markers) {
        if (marker->info() && marker->info()->frame(infoSetting(*marker)).intersects(rect()))
            marker->info()->paint(painter, infoSetting(*marker));
    }
}

void MapView::paintAttribution(QPainter& painter) const
{
    const QString text = Settings::mapAttribution();
    if (text.isEmpty())
        return;
    QFont small = Theme::font();
    small.setPixelSize(small.pixelSize() - 2);
    QRect area(QPoint(), QFontMetrics(small).size(Qt::TextSingleLine, text) + QSize(10, 2));
    area.moveBottomRight(rect().bottomRight());
    painter.fillRect(area, QColor(255, 255, 255, 200));
    painter.setFont(small);
    painter.setPen(Theme::MUTED_TEXT);
    painter.drawText(area, Qt::AlignCenter, text);
}

} // namespace zun::map
