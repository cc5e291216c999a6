// A graph's legend: swatches with a text to the right of each, one to a row or all in one.
#pragma once

#include "gui/graph/PointMarker.h"

namespace zun {

enum class LegendLay { East, South, SouthWide };

struct LegendEntry {
    enum class Swatch { FlatBox, ShadedBox, Bubble, SolidLine, DashedLine, NoLine };

    QString text;
    QColor colour;
    Swatch swatch = Swatch::FlatBox;
    PointMarker marker;
};

struct Legend {
    LegendLay lay = LegendLay::East;
    std::vector<LegendEntry> entries;

    int widestText(const GraphFont& font) const;

    // The room that it needs beside a plot and below one. The one that its lay does not use is 0.
    int eastWidth(const GraphFont& font) const;
    int southHeight(const GraphFont& font) const { return southHeight(lay, entries.size(), font); }
    static int southHeight(LegendLay lay, size_t count, const GraphFont& font);

    // The origin is the top-left corner of the first swatch.
    void draw(Drawing& drawing, const QPointF& origin) const;
};

} // namespace zun
