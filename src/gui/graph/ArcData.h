// A piece of a circle: a pie's wedge, or a division or part of the frame of a gauge.
//
// Angles are degrees, counter-clockwise from 3 o'clock as seen on the screen. A negative extent runs clockwise.
#pragma once

#include <QPainterPath>

namespace zun {

struct ArcData {
    QPointF centre;
    double radius = 0;
    double startAngle = 0;
    double extentAngle = 0;

    double endAngle() const { return startAngle + extentAngle; }
    QPointF pointAt(double angle, double distance) const;

    // Only for a clockwise wedge within one turn from 12 o'clock. Its edges belong to it, but its tip does not.
    bool contains(const QPointF& point) const;

    // Adds the arc, after a line to its start unless the path is new.
    void continuePath(QPainterPath& path) const;

    // The wedge, less what lies within the inner radius. Empty when the numbers describe nothing.
    QPainterPath outline(double innerRadius = 0) const;
};

} // namespace zun
