// The arithmetic of axes, ranges and layouts, without a script or a screen.

#include "gui/graph/XyAxes.h"
#include "gui/graph/XyPlot.h"
#include "misc/Numbers.h"

#include <gmock/gmock.h>

namespace zun::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

constexpr double GAP = XySample::NONE;

TEST(GraphAxis, ChoosesItsOddSteps)
{
    // The scale is in pixels per unit on an axis of 200 pixels. From 0 to 37 a step of 5 needs 8
    // steps and ends at 40, so the scale is 200 / 40 = 5. The start is a multiple of the step at
    // or below the minimum: 90 = 2 * 45 for a minimum of 100. A range without extent, 3 to 3,
    // still gets one step.
    const struct {
        ValueRange range;
        bool pad;
        double step, start;
        int steps, subSteps;
        double scale;
    } rows[] = {
        {{0, 37}, false, 5, 0, 8, 5, 5},
        {{0, 1}, false, 0.1, 0, 10, 1, 200},
        {{0.5, 0.75}, false, 0.02, 0.5, 13, 2, 769.231},
        {{-5, 1}, false, 1, -5, 6, 1, 33.3333},
        {{-3, 1}, false, 0.5, -3, 8, 5, 50},
        {{0, 9.9}, false, 1, 0, 10, 1, 20},
        {{3, 3}, false, 0.1, 3, 1, 1, 2000},
        {{0, 29}, false, 2, 0, 15, 2, 6.66667},
        {{0, 149}, false, 15, 0, 10, 5, 1.33333},
        {{0, 1000}, false, 150, 0, 7, 5, 0.190476},
        {{100, 500}, false, 45, 90, 10, 5, 0.444444},
        {{-37, -2}, false, 5, -40, 8, 5, 5},
        {{-7.5, -2.5}, false, 1, -8, 7, 1, 28.5714},
        {{0, 37}, true, 5, 0, 10, 5, 4},
        {{0, 1}, true, 1, 0, 3, 1, 66.6667},
        {{1.7e12, 1.73e12}, false, 3.5e9, 1.6975e12, 10, 5, 200 / 3.5e10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.range.min << " to " << row.range.max);
        const GraphAxis axis(row.range, 200, row.pad);
        EXPECT_THAT(std::tuple(axis.step(), axis.start(), axis.nSteps(), axis.nSubSteps()),
                    FieldsAre(row.step, row.start, row.steps, row.subSteps));
        // Compared as a ratio, since the scales run from about 6e-9 to 2000 and no single absolute
        // tolerance would suit both.
        EXPECT_NEAR(axis.scale() / row.scale, 1, 1e-5);
    }
    // Padding adds one step at each end, so the axis covers -5 to 45 at 4 pixels per unit,
    // although start() remains 0. Value 10 then lies at (10 + 5) * 4 = 60, and coordinate 50 is
    // the value 50 / 4 - 5 = 7.5.
    const GraphAxis padded({0, 37}, 200, true);
    EXPECT_EQ(padded.scaleValue(10), 60);
    EXPECT_EQ(padded.scaleCoord(50), 7.5);
    // Three steps of 0.1 up from -0.3 give about 5.6e-17 in doubles, but the tick has to be
    // exactly 0.
    EXPECT_EQ(GraphAxis({-0.3, 0.7}, 200, false).tickValue(3), 0);
}

TEST(GraphAxis, GivesExtremeRangesSteps)
{
    // These ranges strain a double: 1.6e308 is close to its maximum, 1e-320 is subnormal, and 1e16
    // and 1e16 + 2 are neighbours. The limit on the last tick bounds the work of a loop over the
    // ticks.
    for (const ValueRange range : {ValueRange{-8e307, 8e307}, {8e307, 8e307}, {0, 1e-320}, {1e16, 1e16 + 2}}) {
        for (const bool pad : {false, true}) {
            const GraphAxis axis(range, 200, pad);
            EXPECT_TRUE(axis.step() > 0 && std::isfinite(axis.scale()) && axis.lastTick() < 30) << range.max;
        }
    }
}

// Makes one series of each inner vector, with keys that count up from firstKey. A GAP uses up its
// key too, so values at the same index share a key in all series.
XyChart chartOf(XyKind kind, const std::vector<std::vector<double>>& data, double firstKey = 0, bool cumulative = false)
{
    XyChart chart{kind};
    for (const std::vector<double>& values : data) {
        XySeries& series = chart.series.emplace_back(XySeries{kind});
        for (double key = firstKey; const double value : values)
            series.samples.push_back({key++, value});
    }
    chart.accumulate(cumulative);
    return chart;
}

TEST(XyRanges, CoverTheValues)
{
    using enum XyKind;
    const auto west = [](const XyChart& chart, const XyBounds& bounds = {}) {
        return XyRanges::of(chart, bounds).value().west;
    };
    EXPECT_THAT(west(chartOf(Line, {{-5, -2}})), FieldsAre(-5, 1));
    EXPECT_THAT(west(chartOf(Line, {{7}})), FieldsAre(0, 7));
    EXPECT_THAT(west(chartOf(Line, {{0, 0}})), FieldsAre(0, 1));
    EXPECT_THAT(west(chartOf(Bar, {{10, 20}}), {.minValue = 15, .maxValue = 25}), FieldsAre(10, 25));
    // The running sums are 1, 3 and 6; the gap adds nothing and does not end the sum.
    EXPECT_THAT(west(chartOf(Line, {{1, 2, GAP, 3}}, 0, true)), FieldsAre(1, 6));
    // The stacks reach 10 + 5 = 15, then 20 because of the gap, then 40 from the second series
    // alone.
    EXPECT_THAT(west(chartOf(Stack, {{10, 20}, {5, GAP, 40}})), FieldsAre(0, 40));
    // The -8 neither lowers the top of 10 nor pulls the range below 0.
    EXPECT_THAT(west(chartOf(Stack, {{10}, {-8}})), FieldsAre(0, 10));
    // A span this large yields no ranges at all, so callers must check the result before using it.
    EXPECT_FALSE(XyRanges::of(chartOf(Line, {{1, 1e308}}), {}));

    // The first series stays on the west axis, so the east range comes from the two equal values
    // alone. As they have no extent, the range is stretched to 0, or to 1 if they are 0
    // themselves.
    for (const auto& [value, min, max] : {std::tuple{7, 0, 7}, {0, 0, 1}, {-3, -3, 0}}) {
        XyChart chart = chartOf(Line, {{1}, {double(value), double(value)}});
        chart.series[1].axis = XyAxis::East;
        EXPECT_THAT(XyRanges::of(chart, {}).value().east.value(), FieldsAre(min, max));
    }
}

class XyGeometry : public testing::Test {
protected:
    static GraphFont font()
    {
        QFont font;
        font.setPixelSize(12);
        return GraphFont(font);
    }

    // Uses m_setting as it is at the time of the call, so a test has to change the setting first.
    XyPlot plotOf(const XyChart& chart) const { return {chart, XyRanges::of(chart, {}).value(), m_setting}; }

    static QRectF barOf(const XyPlot& plot, int series, int idx)
    {
        return plot.barOf(series, plot.chart().series[series].samples[idx]).area;
    }

    // Those along the key axis, where "_" marks the lower row, or those beside the west one.
    QStringList stepLabels(const XyPlot& plot, XyAxis axis) const
    {
        Drawing drawing(m_setting.size + QSize(100, 0), Qt::white, font(), Drawing::Purpose::Screen);
        drawXyAxes(drawing, plot.layout(), m_setting);
        QStringList found;
        for (const Label& label : drawing.labels()) {
            // The distance from the grid's bottom edge to the top of the label. Labels of the key
            // axis lie below the grid, and those of the lower row more than 5 pixels below it.
            const int below = label.box.y() - int(plot.layout().grid.bottom());
            if ((below > 0) == (axis == XyAxis::Key))
                found += (below > 5 ? "_" : "") + label.text;
        }
        return found;
    }

    // Without a legend this height leaves 20 pixels above the grid, 200 for it and 31 below, so
    // its bottom edge is at y 220.
    XySetting m_setting{
        .size = {400, 251}, .font = font(), .formatValue = [](XyAxis, double v) { return numberText(toWhole(v)); }};
};

TEST_F(XyGeometry, LeavesRoomForLabelsAndLegend)
{
    const XyChart chart = chartOf(XyKind::Line, {{0, 10}});
    const int left = 9 + font().width("10");
    EXPECT_EQ(plotOf(chart).layout().grid, QRectF(left, 20, 400 - left - 26, 200));

    m_setting.legend = {LegendLay::South, std::vector<LegendEntry>(5, {"Some name"})};
    // Each of the five entries takes a row of 18 pixels; side by side, as below, they fit into one
    // row.
    EXPECT_EQ(plotOf(chart).layout().grid.height(), 200 - 5 * 18);
    m_setting.legend->lay = LegendLay::SouthWide;
    EXPECT_EQ(plotOf(chart).layout().grid.height(), 200 - 18);
    m_setting.legend->lay = LegendLay::East;
    m_setting.options = {.xLabelsVertical = true, .xMargin = 7, .yMargin = 3};
    // The east legend takes its text width plus 24 from the right, yMargin moves the left edge by
    // 3, and xMargin takes 7 from the height. Upright key labels need the width of their text as
    // height, here that of one digit.
    EXPECT_EQ(plotOf(chart).layout().grid, QRectF(left + 3, 20, 400 - left - 3 - (font().width("Some name") + 24) - 6,
                                                  212 - 7 - (font().width("0") + 1 - 12)));
}

TEST_F(XyGeometry, ThinsOutLabelsThatHaveNoRoom)
{
    const XyChart chart = chartOf(XyKind::Line, {{0, 1, 2, 3, 4, 10}});
    const auto keysAs = [&](const std::function<QString(int)>& format) {
        // The format is captured by value because the setting outlives this call: the west labels
        // at the end of the test are still made with it.
        m_setting.formatValue = [format](XyAxis axis, double v) {
            return axis == XyAxis::Key ? format(int(v)) : numberText(v);
        };
        return stepLabels(plotOf(chart), XyAxis::Key).replaceInStrings("M", "");
    };
    // Halving gives 0, 0, 1, 1, 2, 2, and a label equal to the one before is left out.
    EXPECT_THAT(keysAs([](int key) { return QString::number(key / 2); }), ElementsAre("0", "1", "2"));
    // The letters M only add width and are stripped from the result. Labels too wide for one row
    // alternate between two; when even that is too narrow, as with 17 letters, every second key is
    // dropped and the rest still alternate.
    EXPECT_THAT(keysAs([](int key) { return QString(8, 'M') + QString::number(key); }),
                ElementsAre("0", "_1", "2", "_3", "4", "_5"));
    EXPECT_THAT(keysAs([](int key) { return QString(17, 'M') + QString::number(key); }), ElementsAre("0", "_2", "4"));

    m_setting.size.setHeight(163);
    EXPECT_THAT(stepLabels(plotOf(chart), XyAxis::West), ElementsAre("0", "2", "4", "6", "8", "10"));
}

TEST_F(XyGeometry, BarsShareTheStepAndKeepToTheirOwnZeroLine)
{
    XyChart chart = chartOf(XyKind::Bar, {{-5, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 10}}, 1);
    chart.series[1].axis = XyAxis::East;
    const XyPlot plot = plotOf(chart);
    const QRectF grid = plot.layout().grid;
    // Each of the 12 steps is cut into thirds: one for each series, and one left free.
    const int width = int(grid.width() / 12 / 3);
    EXPECT_EQ(barOf(plot, 0, 0), QRectF(grid.left(), 120, width, 100));
    EXPECT_EQ(barOf(plot, 0, 1).bottom(), 120);
    // Second step, second bar: one whole step plus a third is 4 / 3 of a step from the left. On
    // the east axis, from 0 to 10, the value 10 fills the full height, while the west axis has its
    // zero line in the middle, at 120.
    EXPECT_EQ(barOf(plot, 1, 1), QRectF(int(grid.left() + grid.width() / 12 * 4 / 3), 20, width, 200));

    const auto hit = [&](double y) { return plot.ptHitsGraphValueOrBand({grid.left() + 2, y}); };
    // The bar of -5 hangs from 120 down to 220. Its knob is at the end that marks the value, here
    // the lower one.
    EXPECT_FALSE(hit(119));
    EXPECT_FALSE(hit(121).value().onKnob);
    EXPECT_TRUE(hit(219).value().onKnob);

    // A single key gives the key axis no extent, yet the bar must stay inside the grid.
    const XyPlot lone = plotOf(chartOf(XyKind::Bar, {{3}}, 5));
    EXPECT_TRUE(lone.layout().grid.contains(barOf(lone, 0, 0)));
}

TEST_F(XyGeometry, StacksEndAtTheirTotals)
{
    const XyPlot plot = plotOf(chartOf(XyKind::Stack, {{60, 30}, {20, 70}}));
    // The larger total is 30 + 70 = 100, so one unit is 2 pixels. At the first key, series 1 goes
    // from 60 to 80, that is from y 220 - 120 = 100 up to 220 - 160 = 60.
    for (const auto& [series, idx, top, bottom] : {std::tuple{0, 0, 100, 220}, {1, 0, 60, 100}, {1, 1, 20, 160}}) {
        const QRectF bar = barOf(plot, series, idx);
        EXPECT_THAT(std::pair(bar.top(), bar.bottom()), FieldsAre(top, bottom));
        EXPECT_EQ(plot.ptHitsGraphValueOrBand(bar.center()).value().series, series);
    }
}

TEST_F(XyGeometry, TheSmallestBubbleHasNoRadius)
{
    XyChart chart = chartOf(XyKind::Bubble, {{0, 5, 10, 3}});
    const auto radii = [&](const std::vector<double>& sizes) {
        for (size_t i = 0; i < sizes.size(); ++i)
            chart.series[0].samples[i].bubble = sizes[i];
        // The plot is built after the sizes are set, because a radius depends on the smallest and
        // largest size in the chart.
        const XyPlot plot = plotOf(chart);
        std::vector<int> found;
        for (const XySample& sample : chart.series[0].samples)
            found.push_back(plot.getBubbleRadius(chart.series[0], sample));
        return found;
    };
    // Radii grow evenly from 0 to 10: size 2 gives (2 - 1) / (3 - 1) * 10 = 5. A gap gets 0, and
    // so do equal sizes, where that division would have a zero divisor.
    EXPECT_THAT(radii({1, 2, 3, GAP}), ElementsAre(0, 5, 10, 0));
    EXPECT_THAT(radii({2, 2, 2, 2}), ElementsAre(0, 0, 0, 0));
}

} // namespace
} // namespace zun::test
