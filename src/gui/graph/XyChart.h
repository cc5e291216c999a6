// What an x-y graph shows, in plain numbers: read from its model once in each pass, and free of any script value.
#pragma once

#include "gui/graph/GraphAxis.h"
#include "gui/graph/PointMarker.h"

#include <cmath>

namespace zun {

enum class XyKind { Line, Bar, Stack, Bubble };
enum class XyAxis { Key, West, East };

struct XySample {
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    double key = 0;
    double value = NONE;
    double bubble = NONE;
    double level = 0; // where it is drawn: the value, or the sum that it completes

    bool isGap() const { return std::isnan(value) || std::isnan(key); }
};

struct XyStyle {
    Stroke stroke;
    PointMarker marker;
};

struct XySeries {
    XyKind type = XyKind::Line;
    XyAxis axis = XyAxis::West;
    XyStyle style;
    bool labelled = false;
    std::vector<XySample> samples;
};

struct XyBand {
    std::optional<XyAxis> axis; // the key axis or the west one
    double value = 0;
    XyStyle style;
};

struct XyChart {
    XyKind kind = XyKind::Line;
    std::vector<XySeries> series;
    std::vector<XyBand> bands;

    bool hasSamples() const;

    // Gives each sample its level. Stacks add up across the series, and cumulative series along themselves.
    void accumulate(bool cumulative);
};

// The script's own bounds, which only ever widen a range.
struct XyBounds {
    std::optional<double> minKey;
    std::optional<double> maxKey;
    std::optional<double> minValue;
    std::optional<double> maxValue;
};

struct XyRanges {
    ValueRange keys;
    ValueRange west;
    std::optional<ValueRange> east; // while some value is measured there
    ValueRange bubbles;
    double smallestStep = ValueRange::NO_MIN; // from one key of a series to the next

    // Nothing when the numbers are too large to be drawn.
    static std::optional<XyRanges> of(const XyChart& chart, const XyBounds& bounds);
};

} // namespace zun
