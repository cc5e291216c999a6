/*
 * Builds the layout once and from it works out the pixels of points, bars, bubbles and bands. The
 * hit tests use these same functions: they ask the bands first, then the series in order, and stop
 * at the first hit. Each shape is reduced to a Probe, which tells separately whether the point
 * lies within its width and its height, because a band needs only one of them and the search
 * through the samples goes by the width.
 */
#include "gui/graph/XyPlot.h"

#include "gui/graph/GraphMetrics.h"

namespace zun {

namespace {

using GraphMetrics::CLICK_THRESHOLD;

bool isNear(double first, double second, double reach = CLICK_THRESHOLD)
{
    // The comparison is strict, so a bubble of radius 0 is never hit.
    return std::abs(first - second) < reach;
}

// How a point lies to the shape of one sample.
struct Probe {
    bool across; // within its width
    bool down;   // within its height
    bool onKnob;
};

// The reach forms a square about the centre, not a circle, for bubbles too.
Probe probeAround(const QPointF& centre, double reach, const QPointF& point, bool isKnob)
{
    return {isNear(centre.x(), point.x(), reach), isNear(centre.y(), point.y(), reach), isKnob};
}

Probe probeBar(const XyPlot::Bar& bar, const QPointF& point)
{
    // The edges count as inside, so a bar without height can still be hit on its own line.
    return {bar.area.left() <= point.x() && point.x() <= bar.area.right(),
            bar.area.top() <= point.y() && point.y() <= bar.area.bottom(), isNear(bar.valueEdge, point.y())};
}

} // namespace

// The order of the members matters: the chart is moved into m_chart first, the layout reads it
// there, and the bar width and the floors need the finished layout.
XyPlot::XyPlot(XyChart chart, const XyRanges& ranges, const XySetting& setting)
    : m_chart(std::move(chart)), m_layout(XyLayout::of(m_chart, ranges, setting)), m_bubbles(ranges.bubbles),
      m_barWidth(barWidthFor(ranges.smallestStep)),
      m_westFloor(m_layout.zeroLine(XyAxis::West).value_or(m_layout.grid.bottom())),
      m_eastFloor(m_layout.zeroLine(XyAxis::East).value_or(m_layout.grid.bottom()))
{}

// The step says nothing when the keys run backwards, or when there is one key and so no real step.
double XyPlot::barWidthFor(double smallestStep) const
{
    const GraphAxis& axis = m_layout.xAxis;
    const double step = smallestStep * axis.scale();
    // Each step leaves one bar's width free: 30 pixels with 2 series give bars of 10. A stack
    // fills half of the step, here 15.
    if (step >= 0 && toPixel(step) <= axis.length())
        return step / (m_chart.kind == XyKind::Stack ? 2 : double(m_chart.series.size() + 1));
    // Falls back on the axis' own division: a step of 60 pixels with 5 sub-steps gives 10. A width
    // that is not positive becomes 1.
    const double width = axis.stepLength() / (axis.nSubSteps() + 1);
    return width > 0 ? width : 1;
}

QPointF XyPlot::pointOf(const XySeries& series, const XySample& sample) const
{
    return {m_layout.positionOf(XyAxis::Key, sample.key), m_layout.positionOf(series.axis, sample.level)};
}

XyPlot::Bar XyPlot::barOf(int series, const XySample& sample) const
{
    const XySeries& owner = m_chart.series[series];
    const bool stacked = owner.type == XyKind::Stack;
    const QPoint end = toPixel(pointOf(owner, sample) + QPointF(stacked ? 0 : series * m_barWidth, 0));
    // A stacked bar covers its own part of the level: a value of 3 at level 8 reaches from 5 to 8.
    // The others start from the floor of their axis.
    const int base = toPixel(stacked                      ? m_layout.positionOf(owner.axis, sample.level - sample.value)
                             : owner.axis == XyAxis::East ? m_eastFloor
                                                          : m_westFloor);
    // The smaller y becomes the top whether the bar rises or hangs, and the width is at least 1 so
    // that a bar in a dense chart does not vanish.
    const QRectF area(end.x(), std::min(end.y(), base), std::max(toPixel(m_barWidth), 1), std::abs(base - end.y()));
    return {area, double(end.y())};
}

int XyPlot::getBubbleRadius(const XySeries& series, const XySample& sample) const
{
    // Bubbles of one size give no scale and would divide by zero, so they get no radius.
    if (m_bubbles.max == m_bubbles.min)
        return 0;
    // The largest bubble is as wide as the shorter step of the two axes: steps of 60 and 40 allow
    // a radius of 20. A bubble halfway between the extremes then comes to 10.5 before toPixel.
    const double largest = std::min(m_layout.xAxis.stepLength(), m_layout.axis(series.axis).stepLength()) / 2;
    return toPixel(largest * (sample.bubble - m_bubbles.min) / (m_bubbles.max - m_bubbles.min) + 0.5);
}

QLineF XyPlot::lineOf(const XyBand& band) const
{
    const QRectF& grid = m_layout.grid;
    const double at = m_layout.positionOf(band.axis.value(), band.value);
    return band.axis == XyAxis::Key ? QLineF(at, grid.top(), at, grid.bottom())
                                    : QLineF(grid.right(), at, grid.left(), at);
}

std::optional<GraphHitPt> XyPlot::ptHitsGraphValueOrBand(const QPointF& point) const
{
    if (m_layout.grid.isEmpty())
        return std::nullopt;
    std::optional<GraphHitPt> hit = ptHitsBand(point);
    for (int series = 0; !hit && series < std::ssize(m_chart.series); ++series)
        hit = ptHitsSeries(series, point);
    return hit;
}

// A band is hit all across the panel, also outside the plotting area.
std::optional<GraphHitPt> XyPlot::ptHitsBand(const QPointF& point) const
{
    for (int idx = 0; idx < std::ssize(m_chart.bands); ++idx) {
        const XyBand& band = m_chart.bands[idx];
        if (!band.axis)
            continue;
        const Probe knob = probeAround(lineOf(band).p1(), CLICK_THRESHOLD, point, true);
        // A band on the key axis stands upright, so only the distance in x decides. Being near in
        // both directions means the knob.
        if (band.axis == XyAxis::Key ? knob.across : knob.down)
            return GraphHitPt{
                .series = GraphHitPt::BAND, .idx = idx, .axis = *band.axis, .onKnob = knob.across && knob.down};
    }
    return std::nullopt;
}

// Keys are taken to rise, so the search ends at the first sample that lies to the right.
std::optional<GraphHitPt> XyPlot::ptHitsSeries(int index, const QPointF& point) const
{
    const XySeries& series = m_chart.series[index];
    const bool isBubble = series.type == XyKind::Bubble;
    for (int idx = 0; idx < std::ssize(series.samples); ++idx) {
        const XySample& sample = series.samples[idx];
        if (sample.isGap())
            continue;
        const QPointF centre = pointOf(series, sample);
        const Probe probe = series.type == XyKind::Line ? probeAround(centre, CLICK_THRESHOLD, point, true)
                            : isBubble ? probeAround(centre, getBubbleRadius(series, sample), point, false)
                                       : probeBar(barOf(index, sample), point);
        if (probe.across && probe.down)
            return GraphHitPt{index, idx, series.axis, sample.key, sample.value, probe.onKnob, isBubble};
        // A point within the width but not the height goes on to the next sample, which may
        // overlap in x, as the points of a dense line do.
        if (!probe.across && point.x() < centre.x())
            break;
    }
    return std::nullopt;
}

} // namespace zun
