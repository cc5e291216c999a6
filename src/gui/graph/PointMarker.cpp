/*
 * Draws one marker shape at any number of places, by building its outline around the origin and
 * passing it to the drawing together with the places.
 */
#include "gui/graph/PointMarker.h"

#include "gui/graph/GraphMetrics.h"

namespace zun {

namespace {

QPainterPath outlineOf(PointMarker::Shape shape)
{
    constexpr qreal r = GraphMetrics::MARKER_RADIUS;
    constexpr qreal d = GraphMetrics::MARKER_PLUS_RADIUS;
    QPainterPath path;
    switch (shape) {
    case PointMarker::Shape::None: break;
    case PointMarker::Shape::Circle: path.addEllipse(QPointF(), r, r); break;
    case PointMarker::Shape::Square: path.addRect(-r, -r, 2 * r, 2 * r); break;
    case PointMarker::Shape::Triangle: path.addPolygon(QList<QPointF>{{0, -r}, {r, r}, {-r, r}}); break;
    case PointMarker::Shape::Diamond: path.addPolygon(QList<QPointF>{{0, -d}, {d, 0}, {0, d}, {-d, 0}}); break;
    }
    // addPolygon() leaves its path open, so without this the last side of a triangle or diamond
    // would get no stroke.
    path.closeSubpath();
    return path;
}

} // namespace

void PointMarker::draw(Drawing& drawing, QPolygonF places, const QColor& colour) const
{
    if (shape == Shape::None)
        return;
    // The places were taken by value, so they can be rounded here without touching the caller's
    // points.
    for (QPointF& place : places)
        place = toPixel(place);
    drawing.figure(outlineOf(shape), filled ? QBrush(colour) : QBrush(), {colour}, std::move(places));
}

} // namespace zun
