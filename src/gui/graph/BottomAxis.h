// Draws the axis along the bottom of a plotting area: grid lines, ticks and step labels. A label that repeats the one
// before or has no room is left out, and its tick is grey.
#pragma once

#include "gui/graph/Drawing.h"
#include "gui/graph/GraphAxis.h"
#include "gui/graph/Shading.h"

namespace zun {

inline const Stroke MINOR_TICK{Shading::GRAY};

inline Stroke majorTick(bool labelled)
{
    return {labelled ? Qt::black : Shading::GRAY, 2};
}

struct BottomAxis {
    QRectF grid;
    GraphAxis axis;
    std::function<QString(double)> formatValue;
    int labelLines = 1;
    bool turnsLabels = false; // the minor steps then have labels too
    bool showGrid = false;
    bool showMinorSteps = true;
};

void drawBottomAxis(Drawing& drawing, const BottomAxis& bottom);

} // namespace zun
