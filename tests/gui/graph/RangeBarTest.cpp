/*
 * Tests a range slider in two layers: RangeLayout and RangeScale are called directly with numbers,
 * and the RangeBar tag is driven through a form by simulated mouse events. The form's action
 * prints the current range, so out() tells how many times the action ran and with which values.
 * Reading out() also takes the text away, which lets a check see just what happened since the one
 * before. Steps within a test build on each other, since one bar keeps its range and its tool
 * states throughout.
 */
#include "gui/graph/GraphTest.h"

#include "gui/range/RangeLayout.h"
#include "platform/window/Theme.h"

namespace zun::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

TEST(RangeLayout, KeepsToItsSideWithTheLabelsOutermost)
{
    // The range of 40 to 60 on a scale of 0 to 100 gives the numbers: the bar is 200 long from 49,
    // so the thumb starts at 49 + 40 * 2 = 129. West is North with x and y swapped, but East is
    // not South swapped: South's labels end at 58 of 60, East's at 60.
    const struct {
        RangeAlign align;
        QSize size;
        QRect tools, bar, thumb, labels;
    } rows[] = {
        {RangeAlign::North, {250, 60}, {0, 16, 48, 12}, {49, 18, 200, 8}, {129, 16, 40, 12}, {48, 0, 200, 16}},
        {RangeAlign::South, {250, 60}, {0, 30, 48, 12}, {49, 32, 200, 8}, {129, 30, 40, 12}, {48, 42, 200, 16}},
        {RangeAlign::West, {60, 250}, {16, 0, 12, 48}, {18, 49, 8, 200}, {16, 129, 12, 40}, {0, 48, 16, 200}},
        {RangeAlign::East, {60, 250}, {32, 0, 12, 48}, {34, 49, 8, 200}, {32, 129, 12, 40}, {44, 48, 16, 200}},
    };
    for (const auto& row : rows) {
        const auto layout = RangeLayout::of(row.size, row.align, {}, 16, true);
        EXPECT_THAT(std::tuple(layout.turned(layout.toolsRect), layout.turned(layout.barRect),
                               layout.turned(layout.thumbRect), layout.turned(layout.labelRect)),
                    FieldsAre(row.tools, row.bar, row.thumb, row.labels));
    }
    // A scale that ends at 0 has no length: the tools go, though the last argument is true as
    // above, and the thumb fills the bar.
    const auto flat = RangeLayout::of({250, 14}, RangeAlign::South, {.max = 0}, 0, true);
    EXPECT_TRUE(flat.toolsRect.isEmpty());
    EXPECT_EQ(flat.thumbRect, flat.barRect);
}

TEST(RangeScale, MovesStayInsideTheScale)
{
    using enum ThumbPart;
    // Each row starts at 40 to 60. A distance goes to the nearest multiple of the step and is then
    // cut at the ends of the scale: with step 15, 70 becomes 75, but only 40 are left, so the
    // range stops at 80 to 100. An edge stops one step short of the other edge, or 1 short when
    // the step is 0.
    const struct {
        ThumbPart part;
        double step, distance, start, finish;
    } rows[] = {
        {Centre, 0, 70, 80, 100},   {Centre, 10, -4.9, 40, 60},   {Centre, 10, -15, 20, 40},
        {Centre, 15, 70, 80, 100},  {Centre, 15, -70, 0, 20},     {StartEdge, 0, 50, 59, 60},
        {StartEdge, 5, 50, 55, 60}, {FinishEdge, 0, -50, 40, 41}, {FinishEdge, 25, 90, 40, 100},
    };
    for (const auto& row : rows) {
        RangeScale scale{.step = row.step};
        if (const std::optional<double> distance = scale.allowedMove(row.part, row.distance))
            scale.move(row.part, *distance);
        EXPECT_THAT(std::pair(scale.start, scale.finish), FieldsAre(row.start, row.finish))
            << row.step << ", " << row.distance;
    }
}

class RangeBar : public GraphTest {
protected:
    // The bar is 400 long, so values lie 4 pixels apart. Each action prints the range.
    void open(const QString& properties, const QString& members = {})
    {
        m_origin = properties.contains("pause") ? 49 : 1;
        runForm(
            QString("<RangeBar g width=%1 action={show()} %2/> <Field.text other/>")
                .arg(m_origin + 401)
                .arg(properties),
            members
                + R"(void show() { sys.print(sys.format(g.start, "0") + "-" + sys.format(g.finish, "0") + " "); })");
    }

    QPoint at(double value) const { return {m_origin + int(value * 4), 6}; }
    static QPoint tool(int cell) { return {6 + 12 * cell, 6}; }

    QString tooltipOf(int cell)
    {
        // The pointer may already rest on the cell, as after a click. Coming from one pixel beside
        // it makes the second hover a real movement.
        hover(panel(), tool(cell) + QPoint(1, 0));
        hover(panel(), tool(cell));
        return get("g", "tooltip");
    }

    bool comesToRest()
    {
        // The tool whose direction is running reads "Pause animation", so the bar rests once both
        // offer to play.
        return eventually([&] { return tooltipOf(2).startsWith("Reverse") && tooltipOf(3).startsWith("Forward"); });
    }

    QString nextFrames(int count)
    {
        // The pieces are gathered until count ranges have come, each ended by a blank. Later
        // frames are dropped; too few in time give a shorter text, which fails the caller's
        // comparison.
        QString printed;
        eventually([&] { return (printed += out()).count(' ') >= count; });
        return printed.section(' ', 0, count - 1);
    }

private:
    // The x of value 0: 1 without tools, 49 behind four tool cells of 12 pixels.
    int m_origin = 1;
};

TEST_F(RangeBar, PropertiesReadBack)
{
    open("");
    expectProperties({{"min", "0.0", "50", "50.0"},
                      {"max", "100.0", "\"text\"", "0.0"},
                      {"start", "40.0", "70", "70.0"},
                      {"finish", "60.0", "null", "0.0"},
                      {"step", "0.0", "-2.5", "2.5"},
                      {"align", "$south", "\"west\"", "$west"},
                      {"format", "null", "\"0%\"", "0%"},
                      {"dynamic", "false", "true", "true"},
                      {"elastic", "true", "1", "false"},
                      {"pause", "0", "7.9", "7"},
                      {"value", "null", "5", "null"}});
    set("g", "align", "$up");
    EXPECT_THAT(errors(), ElementsAre("align expects $north, $south, $east, or $west: $up"));
    EXPECT_EQ(get("g", "align"), "$west");
}

TEST_F(RangeBar, HasAThicknessOfItsOwn)
{
    open("height=200");
    EXPECT_EQ(panel()->size(), QSize(402, 14));
    set("g", "format", "\"0.0\"");
    EXPECT_EQ(panel()->size(), QSize(402, 30));
    set("g", "align", "$east");
    EXPECT_EQ(panel()->size(), QSize(16 + panel()->graphFont().width("100.0"), 200));
    redrawWith("max", "100000");
    EXPECT_EQ(panel()->width(), 16 + panel()->graphFont().width("100000.0"));
}

// In a column a label of the range that would cover another label is left out: one at the far end of the scale, a
// finish close behind the start, or a finish at the near end.
TEST_F(RangeBar, ShowsTheLabelsThatHaveRoom)
{
    open("format=\"0\" height=402");
    // The texts come in the order min, max, start, finish. At 4 pixels a value, 40 and 42 are 8
    // apart, so the finish is left out. A range of at most 1 that touches an end also costs the
    // row that end's own label, while the column keeps both ends.
    const struct {
        const char *start, *finish;
        QStringList inRow, inColumn;
    } rows[] = {{"40", "60", {"0", "100", "40", "60"}, {"0", "100", "40", "60"}},
                {"40", "42", {"0", "100", "40"}, {"0", "100", "40"}},
                {"2", "97", {"0", "100"}, {"0", "100"}},
                {"0", "1", {"100"}, {"0", "100"}},
                {"99.8", "100", {"0"}, {"0", "100"}},
                {"99", "100", {"0"}, {"0", "100"}},
                {"50", "52", {"0", "100", "50"}, {"0", "100", "50"}},
                {"0", "2", {"0", "100"}, {"0", "100"}}};
    for (const auto& row : rows) {
        set("g", "start", row.start);
        set("g", "finish", row.finish);
        redrawWith("align", "$north");
        EXPECT_EQ(texts(), row.inRow) << row.start;
        redrawWith("align", "$west");
        EXPECT_EQ(texts(), row.inColumn) << row.start;
        screenshot(QString("range-bar-west-%1-%2").arg(row.start, row.finish), panel());
    }
    set("g", "start", "49");
    set("g", "finish", "50");
    redrawWith("align", "$south");
    // The label of so narrow a range is centred over the thumb: the start itself lies 2 pixels
    // from this middle, beyond the tolerance of 1.
    EXPECT_NEAR(label("49").box.center().x(), at(49.5).x(), 1);
    set("g", "enable", "false");
    EXPECT_EQ(label("49").colour, Theme::DISABLED_TEXT);
}

TEST_F(RangeBar, FormatsByMethodOrByDate)
{
    open("format=name", R"(
        vague name(native range, real val) { if (val == 60) throw new Exception("no text"); return "v" + val; })");
    EXPECT_THAT(errors(),
                ElementsAre("RangeBar format model expects signature: string name(native range, real val)", "no text"));
    EXPECT_THAT(texts(), ElementsAre("v0.0", "v100.0", "v40.0"));

    set("g", "format", "\"MMM yyyy\"");
    set("g", "max", "1721044800000.0");
    set("g", "step", "1");
    redrawWith("align", "$east");
    set("g", "height", "300");
    // The second text is the maximum, in milliseconds. It lies in the middle of a month, so no
    // time zone shifts it into another.
    EXPECT_EQ(texts().at(1), "Jul 2024");
}

TEST_F(RangeBar, IsDraggedAndResized)
{
    open("");
    const std::pair<QPoint, Qt::CursorShape> cursors[] = {{at(50), Qt::PointingHandCursor},
                                                          {at(39.5), Qt::SizeHorCursor},
                                                          {at(39.25), Qt::PointingHandCursor},
                                                          {at(39), Qt::ArrowCursor}};
    for (const auto& [point, shape] : cursors) {
        hover(panel(), point);
        EXPECT_EQ(cursor(), shape) << point.x();
    }
    // The first drag takes the thumb by its middle. By the second, 50 has become the start edge,
    // so the start alone moves; the third takes the finish and lets go 90 pixels off the bar.
    drag(panel(), at(50), at(60));
    drag(panel(), at(50), at(20));
    drag(panel(), at(70), at(80) + QPoint(0, 90));
    EXPECT_EQ(out(), "50-70 20-70 20-80 ") << "a drag ends wherever the button is released";

    set("g", "dynamic", "true");
    set("g", "elastic", "false");
    // With elastic off, the edge at 20 moves the whole range. The drag passes its midpoint, so
    // dynamic prints 15-75 and 10-70, and the release prints again.
    drag(panel(), at(20), at(10));
    EXPECT_EQ(out(), "15-75 10-70 10-70 ");
    doubleClick(panel(), at(50));
    EXPECT_EQ(out(), "10-70 10-70 ");
}

TEST_F(RangeBar, SnapsToStepsAndJumpsToAClick)
{
    open("step=10 dynamic=true");
    mouse(QTest::MousePress, at(50));
    // Distances count from the press: 54 rounds to no step, 56 and 64 to one, 66 to two. The
    // action runs when the range changes and once more on release.
    for (const double value : {52, 54, 56, 64, 66})
        mouse(QTest::MouseMove, at(value));
    mouse(QTest::MouseRelease, at(66));
    EXPECT_EQ(out(), "50-70 60-80 60-80 ");

    set("g", "dynamic", "false");
    // A press beside the thumb waits for the release. Centring 60-80 on 23 takes -47, rounded to
    // -50, which gives 10-30.
    mouse(QTest::MousePress, at(23));
    EXPECT_EQ(get("g", "start"), "60.0");
    mouse(QTest::MouseRelease, at(23));
    click(panel(), at(99));
    EXPECT_EQ(out(), "10-30 80-100 ");
}

TEST_F(RangeBar, AVerticalBarRunsDownwards)
{
    open("align=$west height=402 finish=100");
    hover(panel(), at(40).transposed());
    EXPECT_EQ(cursor(), Qt::SizeVerCursor);
    drag(panel(), at(40).transposed(), at(70).transposed());
    EXPECT_EQ(out(), "70-100 ");
}

TEST_F(RangeBar, ADoubleClickTogglesTheWholeScale)
{
    open("start=0 finish=100");
    doubleClick(panel(), at(50));
    drag(panel(), at(50), at(70));
    EXPECT_EQ(out(), "");

    redrawWith("start", "30");
    doubleClick(panel(), at(50));
    // Both clicks print the old range and the toggle prints the new one. On the whole scale clicks
    // print nothing, so the way back to 30-100 prints once.
    EXPECT_EQ(out(), "30-100 30-100 0-100 ");
    doubleClick(panel(), at(10));
    EXPECT_EQ(out(), "30-100 ");
}

TEST_F(RangeBar, IgnoresTheMouseWhileDisabledOrFlat)
{
    open("enable=false");
    drag(panel(), at(50), at(70));
    set("g", "enable", "true");
    redrawWith("max", "0");
    drag(panel(), at(50), at(70));
    EXPECT_EQ(out() + get("g", "start"), "40.0");
}

TEST_F(RangeBar, ToolsCycleAndExplainThemselves)
{
    // The pause of a minute keeps a playing bar from reaching its first frame, so nothing is
    // printed below.
    open("pause=60001 tooltip=\"Mine\"");
    hover(panel(), at(10));
    EXPECT_EQ(get("g", "tooltip"), "null");
    const struct {
        int cell;
        const char *before, *after;
    } presses[] = {{0, "60001ms per frame", "30000.5ms per frame"},  {0, "30000.5ms per frame", "120002ms per frame"},
                   {1, "Loop animation", "No loop animation"},       {3, "Forward play animation", "Pause animation"},
                   {2, "Reverse play animation", "Pause animation"}, {3, "Forward play animation", "Pause animation"},
                   {3, "Pause animation", "Forward play animation"}};
    // The rows share one bar, so their order counts: tool 2 is pressed while the bar plays
    // forwards and turns it round, which gives tool 3 its play text back.
    for (const auto& [cell, before, after] : presses) {
        EXPECT_EQ(tooltipOf(cell), before);
        const QImage picture = panel()->grab().toImage();
        click(panel(), tool(cell));
        EXPECT_EQ(tooltipOf(cell), after);
        EXPECT_NE(panel()->grab().toImage(), picture);
    }
    EXPECT_EQ(out(), "");
    set("g", "pause", "0");
    EXPECT_EQ(tooltipOf(1), "null");
}

TEST_F(RangeBar, PlaysToTheEndOrRoundAndRound)
{
    open("pause=1 step=15");
    click(panel(), tool(0));
    click(panel(), tool(1));
    click(panel(), tool(3));
    EXPECT_TRUE(comesToRest());
    // The last frame runs past 100 uncut, and then playing stops.
    EXPECT_EQ(out(), "55-75 70-90 85-105 ");

    click(panel(), tool(1));
    click(panel(), tool(3));
    EXPECT_EQ(nextFrames(2), "0-20 15-35");
    click(widget("other"));
    EXPECT_TRUE(comesToRest()) << "it has lost the focus";

    set("g", "start", "10");
    set("g", "finish", "30");
    // Frames left over from the looping are thrown away, so that nextFrames() starts with the
    // reverse ones.
    out();
    click(panel(), tool(2));
    EXPECT_EQ(nextFrames(3), "-5-15 80-100 65-85");
    set("g", "visible", "false");
    QTest::qWait(20);
    set("g", "visible", "true");
    EXPECT_EQ(tooltipOf(2), "Reverse play animation");
}

TEST_F(RangeBar, AnActionMayFailOrTakeTheBarAway)
{
    runForm("<RangeBar g width=402 dynamic=true action={act()}/>", R"(
        void act() { if (g.start > 55) form -= g; else throw new Exception("not yet"); })");
    // Halfway the start is 50 and the action throws; at the end it is 60 and the action removes
    // the bar in the middle of its own drag.
    drag(panel(), at(50), at(70));
    EXPECT_THAT(errors(), testing::Contains("not yet"));
    EXPECT_GE(get("g", "start").toDouble(), 50);
}

} // namespace
} // namespace zun::test
