/*
 * Settles the side margins first, then the width, the key axis, the lines its labels need, and
 * last the height that is left. The order matters, since each step uses what came before. The
 * finished layout turns values into pixels by adding an axis offset to a grid edge, and it carries
 * the room it used for the next pass to start from.
 */
#include "gui/graph/XyLayout.h"

#include "gui/graph/GraphMetrics.h"

namespace zun {

namespace {

using namespace GraphMetrics;

int labelWidth(const XySetting& setting, XyAxis which, double value)
{
    return setting.font.width(setting.formatValue(which, value));
}

// The steps of the padding count too, although they have no labels.
int widestLabel(const XySetting& setting, XyAxis which, const GraphAxis& axis, bool withSubSteps)
{
    int widest = 0;
    for (int tick = 0; tick <= axis.nSteps(); ++tick) {
        // The last tick has no step behind it and counts once: 2 steps of 5 sub-steps give 5 + 5 +
        // 1 labels to measure.
        const int subSteps = withSubSteps && tick < axis.nSteps() ? axis.nSubSteps() : 1;
        for (int subStep = 0; subStep < subSteps; ++subStep)
            widest = std::max(widest, labelWidth(setting, which, axis.tickValue(tick, subStep)));
    }
    return widest;
}

int valueAxisMargin(const XySetting& setting, XyAxis which, const ValueRange& range)
{
    const int widest = widestLabel(setting, which, GraphAxis(range, 0, setting.options.padded), false);
    return toPixel(setting.options.yMargin) + AXIS_MAJOR_MARKER_SIZE + MARGIN_ADJUST + widest;
}

XyRoom roomFor(const XyRanges& ranges, const XySetting& setting)
{
    // Starting from the previous room keeps the east range and margin when this pass has no east
    // values. A frozen room still takes a new east range, as only the margins have to stay.
    XyRoom room = setting.previous;
    if (ranges.east)
        room.eastRange = ranges.east;
    if (setting.frozen)
        return room;
    room.leftMargin = valueAxisMargin(setting, XyAxis::West, ranges.west);
    if (ranges.east)
        room.eastAxisMargin = valueAxisMargin(setting, XyAxis::East, *ranges.east);
    return room;
}

// Bars stand to the right of their key, so the last ones need room there.
ValueRange keyRangeFor(const XyChart& chart, ValueRange keys)
{
    const auto count = double(chart.series.front().samples.size());
    if (count > 0 && (chart.kind == XyKind::Bar || chart.kind == XyKind::Stack)) {
        // With 4 samples and keys from 0 to 100, bars raise the maximum to 125. In a stack of 2
        // series the share is 1 / 4 / 2, which gives 112.5.
        const double share = 1 / count / (chart.kind == XyKind::Stack ? double(chart.series.size()) : 1);
        keys.max += (keys.max - keys.min) * share;
    }
    return keys;
}

} // namespace

XyLayout XyLayout::of(const XyChart& chart, const XyRanges& ranges, const XySetting& setting)
{
    const XyOptions& options = setting.options;
    const GraphFont& font = setting.font;
    const XyRoom room = roomFor(ranges, setting);

    const int eastRoom = room.eastAxisMargin + (setting.legend ? setting.legend->eastWidth(font) : 0);
    const int width =
        toPixel(setting.size.width() - room.leftMargin - std::max(MIN_RIGHT_MARGIN, eastRoom) - font.size() / 2.0);
    const GraphAxis xAxis(keyRangeFor(chart, ranges.keys), width, options.padded);

    const int turnedHeight = options.xLabelsVertical ? widestLabel(setting, XyAxis::Key, xAxis, true) : 0;
    const int lines = options.xLabelsVertical
                          ? 1
                          : xAxis.labelLines([&](double key) { return labelWidth(setting, XyAxis::Key, key); });
    // Turned labels take their widest width less about one font size: 40 wide at size 12 gives 29.
    // If they are all empty, the room of one line stays.
    const int labelRoom = turnedHeight == 0 ? lines * font.size() : turnedHeight + 1 - font.size();
    const int axisRoom = toPixel(options.xMargin) + labelRoom + BELOW_X_LABELS;
    const int bottomMargin = axisRoom + MARGIN_ADJUST + (setting.legend ? setting.legend->southHeight(font) : 0);
    const int height = setting.size.height() - MIN_TOP_MARGIN - bottomMargin;

    return {.grid = QRectF(room.leftMargin, MIN_TOP_MARGIN, width, height),
            .room = room,
            .xLabelLines = lines,
            .yTitleBase = MIN_TOP_MARGIN + height + axisRoom,
            .xAxis = xAxis,
            .yAxis = GraphAxis(ranges.west, height, options.padded),
            .yEastAxis =
                room.eastRange ? std::optional(GraphAxis(*room.eastRange, height, options.padded)) : std::nullopt};
}

const GraphAxis& XyLayout::axis(XyAxis which) const
{
    return which == XyAxis::Key ? xAxis : which == XyAxis::West ? yAxis : yEastAxis.value();
}

double XyLayout::valueAt(XyAxis which, const QPointF& point) const
{
    // Pixels count downwards but values upwards, so a value's offset is taken from the bottom of
    // the grid. This undoes atOffset.
    return axis(which).scaleCoord(which == XyAxis::Key ? point.x() - grid.left() : grid.bottom() - point.y());
}

double XyLayout::tickPosition(XyAxis which, int tick, int subStep) const
{
    return atOffset(which, axis(which).tickOffset(tick, subStep));
}

std::optional<double> XyLayout::zeroLine(XyAxis which) const
{
    if (which == XyAxis::East && !yEastAxis)
        return std::nullopt;
    // Starts at 1 to pass over a first tick of 0. XyPlot then lets its bars stand on the bottom of
    // the grid.
    for (int tick = 1; tick <= axis(which).lastTick(); ++tick) {
        if (axis(which).tickValue(tick) == 0)
            return tickPosition(which, tick);
    }
    return std::nullopt;
}

double XyLayout::atOffset(XyAxis which, double offset) const
{
    return which == XyAxis::Key ? grid.left() + offset : grid.bottom() - offset;
}

} // namespace zun
