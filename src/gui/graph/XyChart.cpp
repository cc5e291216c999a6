/*
 * Works out the level at which each sample is drawn, and the ranges that the axes must cover.
 * accumulate() has to run before XyRanges::of(), because record() measures the levels and not the
 * values.
 */
#include "gui/graph/XyChart.h"

namespace zun {

namespace {

void record(XyRanges& ranges, const XySeries& series)
{
    const XySample* previous = nullptr;
    for (const XySample& sample : series.samples) {
        ranges.keys.include(sample.key);
        // Relies on rising keys, since a step back would count as the smallest. A NaN difference
        // is passed over, as min() then keeps its first argument.
        if (previous)
            ranges.smallestStep = std::min(ranges.smallestStep, sample.key - previous->key);
        previous = &sample;
        ranges.bubbles.include(sample.bubble);
        // A gap has no level to measure, though its key and bubble have been counted.
        if (sample.isGap())
            continue;
        if (series.axis == XyAxis::East && !ranges.east)
            ranges.east.emplace();
        (series.axis == XyAxis::East ? *ranges.east : ranges.west).include(sample.level);
    }
}

void widen(ValueRange& range, const std::optional<double>& min, const std::optional<double>& max)
{
    range.lower(min.value_or(range.min));
    range.raise(max.value_or(range.max));
}

} // namespace

bool XyChart::hasSamples() const
{
    return std::ranges::any_of(series, [](const XySeries& one) { return !one.samples.empty(); });
}

void XyChart::accumulate(bool cumulative)
{
    std::vector<double> stacks;
    for (XySeries& one : series) {
        // Stacks are matched by position, not by key, and grow to the longest series so far.
        if (kind == XyKind::Stack)
            stacks.resize(std::max(stacks.size(), one.samples.size()));
        double running = 0;
        for (size_t i = 0; XySample & sample : one.samples) {
            double& sum = kind == XyKind::Stack ? stacks[i++] : running;
            // A gap leaves the sum alone: 1, a gap and 2 run up to 3. Stacked series of 1, 2 and
            // 3, 4 put the second at 4 and 6.
            if (!sample.isGap())
                sample.level = kind == XyKind::Stack || cumulative ? sum += sample.value : sample.value;
        }
    }
}

std::optional<XyRanges> XyRanges::of(const XyChart& chart, const XyBounds& bounds)
{
    XyRanges ranges;
    for (const XySeries& series : chart.series)
        record(ranges, series);
    // Stacks stand on 0, so it must be in range even when all sums lie far from it.
    if (chart.kind == XyKind::Stack)
        ranges.west.include(0);
    widen(ranges.keys, bounds.minKey, bounds.maxKey);
    widen(ranges.west, bounds.minValue, bounds.maxValue);
    if (ranges.keys.isTooLarge() || ranges.west.isTooLarge() || (ranges.east && ranges.east->isTooLarge()))
        return std::nullopt;

    ranges.keys.settle();
    ranges.west.openIfFlat();
    ranges.west.settle();
    if (ranges.east) {
        ranges.east->openIfFlat();
        ranges.east->settle(ranges.east->min < 0 ? 0 : 1);
    }
    // No series had two keys to compare.
    if (ranges.smallestStep == ValueRange::NO_MIN)
        ranges.smallestStep = 1;
    return ranges;
}

} // namespace zun
