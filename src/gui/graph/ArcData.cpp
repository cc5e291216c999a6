/*
 * Turns a wedge given in degrees into points, a hit test and painter paths; outline() builds its
 * shape from continuePath(), once for the outer arc and once backwards for the inner one.
 */
#include "gui/graph/ArcData.h"

#include <QtMath>

namespace zun {

QPointF ArcData::pointAt(double angle, double distance) const
{
    const double radians = qDegreesToRadians(angle);
    // The sine is negated since y grows downwards on the screen: 90 degrees gives a point above
    // the centre.
    return centre + QPointF(std::cos(radians), -std::sin(radians)) * distance;
}

bool ArcData::contains(const QPointF& point) const
{
    const double right = point.x() - centre.x();
    const double up = centre.y() - point.y();
    // The result runs from 90 down towards -270: atan() covers the right half, and the 180 moves
    // the left half on, so 9 o'clock gives 0 - 180 = -180.
    const double angle = qRadiansToDegrees(std::atan(up / right)) - (right < 0 ? 180 : 0); // NaN at the tip
    return std::hypot(right, up) <= radius && endAngle() <= angle && angle <= startAngle;
}

void ArcData::continuePath(QPainterPath& path) const
{
    const QRectF square(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    const double start = std::fmod(startAngle, 360);
    if (path.elementCount() == 0)
        path.arcMoveTo(square, start);
    path.arcTo(square, start, std::clamp(extentAngle, -360.0, 360.0));
}

QPainterPath ArcData::outline(double innerRadius) const
{
    QPainterPath path;
    // The sum is infinite or NaN as soon as either angle is.
    if (radius <= 0 || extentAngle == 0 || !std::isfinite(endAngle()))
        return path;
    continuePath(path);
    if (innerRadius > 0)
        ArcData{centre, innerRadius, endAngle(), -extentAngle}.continuePath(path);
    else if (std::abs(extentAngle) < 360)
        path.lineTo(centre);
    path.closeSubpath();
    return path;
}

} // namespace zun
