// Draws what lies inside the plotting area of an x-y graph: lines, bars, bubbles, their labels, and the bands.
#pragma once

#include "gui/graph/XyPlot.h"

namespace zun {

// What the model is asked only about the samples that need it.
class XyDetails {
public:
    struct Labels {
        QString top;
        QString inner; // inside a bar or bubble, below a point
    };

    virtual Labels getLabelsAt(int series, int idx) = 0;

    // Nothing for a bubble in the colour of its series.
    virtual std::optional<QColor> getBubbleColorAt(int series, int idx) = 0;

protected:
    ~XyDetails() = default;
};

void drawXyMarks(Drawing& drawing, const XyPlot& plot, XyDetails& details);

} // namespace zun
