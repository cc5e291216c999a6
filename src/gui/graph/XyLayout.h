// Divides the panel of an x-y graph into the plotting area and the margins for its labels, titles and legend.
//
// An axis' steps depend on its range alone, so its labels can be measured before its length is known.
#pragma once

#include "gui/graph/Legend.h"
#include "gui/graph/XyChart.h"

namespace zun {

struct XyOptions {
    bool padded = false;
    bool showGrid = false;
    bool showMinorSteps = true;
    bool xLabelsVertical = false;
    int xMargin = 0;
    int yMargin = 0;
    std::optional<QString> xTitle;
    std::optional<QString> yTitle;
    std::optional<QString> yEastTitle;
};

// What one pass hands on to the next. An east axis stays once it has been there.
struct XyRoom {
    int leftMargin = 0;
    int eastAxisMargin = 0;
    std::optional<ValueRange> eastRange;
};

// All that a layout depends on beside the numbers.
struct XySetting {
    QSize size;
    GraphFont font;
    XyOptions options;
    std::optional<Legend> legend;
    std::function<QString(XyAxis, double)> formatValue;
    XyRoom previous;
    bool frozen = false; // the side margins stay as they were, so that the plot does not slip from under a drag
};

struct XyLayout {
    QRectF grid; // whole numbers; in a small panel it has no room at all
    XyRoom room;
    int xLabelLines;
    int yTitleBase; // below the key axis' labels: its title stands on this line, and a legend hangs from it
    GraphAxis xAxis;
    GraphAxis yAxis;
    std::optional<GraphAxis> yEastAxis;

    static XyLayout of(const XyChart& chart, const XyRanges& ranges, const XySetting& setting);

    // The east one must exist.
    const GraphAxis& axis(XyAxis which) const;

    // The x of a key or the y of a value, and back.
    double positionOf(XyAxis which, double value) const { return atOffset(which, axis(which).scaleValue(value)); }
    double valueAt(XyAxis which, const QPointF& point) const;
    double tickPosition(XyAxis which, int tick, int subStep = 0) const;

    // Where the axis has a tick of 0, unless that is its first.
    std::optional<double> zeroLine(XyAxis which) const;

private:
    double atOffset(XyAxis which, double offset) const;
};

} // namespace zun
