// The small shape on the points of a line, at the knob of a band, and in the legend.
#pragma once

#include "gui/graph/Drawing.h"

namespace zun {

struct PointMarker {
    enum class Shape { None, Circle, Square, Triangle, Diamond };

    Shape shape = Shape::None;
    bool filled = false;

    void draw(Drawing& drawing, QPolygonF places, const QColor& colour) const;
};

} // namespace zun
