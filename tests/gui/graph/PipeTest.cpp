/*
 * Checks horizontal pipes made of coloured segments: their axis, the height they set for
 * themselves, titles and legend, hints and clicks, and the questions put to a model. Tests run a
 * script form with a tag g, usually fed from the shared rows, then compare pixels, labels, output
 * and errors. Points are worked out from the plot of the tag as it stands, so they follow a
 * changed axis but can't be had once there is no plot. New properties are followed by a refresh
 * where the test needs them drawn.
 */
#include "gui/graph/GraphTest.h"

#include "gui/tags/graph/GuiGraph_pipe.h"

#include <QScrollArea>
#include <QScrollBar>

namespace zun::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

// The totals are 60 + 20 = 80 and 119 + 1 = 120. The 7 is no row and the 3 no legend entry; they
// show how strangers in the data are treated.
constexpr char DATA[] = R"(
    vector rows = [["Short", [$title=>"Load", $value=>60, $color=>"#ff0000", $hint=>"peak"], [$hint=>"", $title=>"Rest", $value=>20, $color=>"#0000ff"]],
                   ["Long", [$value=>119, $color=>"#00ff00"], [$title=>"Narrow", $value=>1, $color=>"#000000"]],
                   7];
    vector keys = [[$title=>"One", $color=>"#ff0000"], [$title=>"Two", $color=>"#ffff00"], 3, [$title=>"Four"]];)";

class Pipe : public GraphTest {
protected:
    // The plotting area is 480 wide, so values from 0 to 120 lie 4 pixels apart.
    void open(const QString& properties, const QString& members = {})
    {
        runForm(QString("<Graph.pipe g width=510 %1/>").arg(properties), DATA + members);
    }

    // Throws if the tag has no plot, which ends the test.
    const PipePlot& plot() const { return dynamic_cast<GuiGraph_pipe&>(tag("g")).plot().value(); }

    // Near the top edge of a pipe that has its title above it.
    QPoint at(int row, double value) const
    {
        // A row is 36 pixels high here, 12 of them for the title above the pipe, so the y fits
        // only while pipeTitlePos is north.
        return {int(plot().grid().left() + plot().xAxis().scaleValue(value)), 39 + row * 36};
    }
};

TEST_F(Pipe, PropertiesReadBack)
{
    open("");
    expectProperties({{"minValue", "null", "5", "5"},
                      {"maxValue", "null", "2.5", "2.5"},
                      {"grid", "false", "true", "true"},
                      {"hint", "true", "1", "false"},
                      {"gradient", "true", "false", "false"},
                      {"xTitle", "null", "$Days", "Days"},
                      {"xFormat", "0.0", "\"yyyy\"", "yyyy"},
                      {"legend", "null", "[1]", "[1]"},
                      {"pipeTitlePos", "$north", "null", "$none"},
                      {"data", "null", "[]", "[]"},
                      {"value", "[]", "5", "[]"}});
    // A symbol is wrong for all three: each reports its own error, and the values written before
    // stay in force.
    for (const char* name : {"data", "legend", "pipeTitlePos"})
        set("g", name, "$up");
    EXPECT_THAT(errors(), ElementsAre("Pipe graph data must be a vector: $up", "vector expected: $up",
                                      "invalid 'pipeTitlePos' value ($north, $west, or $none expected): $up"));
    EXPECT_EQ(get("g", "legend") + get("g", "pipeTitlePos"), "[1]$none");
}

TEST_F(Pipe, PipesStartAtZeroAndEndAtTheirTotals)
{
    open("data={rows} gradient=false");
    // The grid has 3 * 36 + 6 = 114 pixels of height: the 7 still takes a row, which stays empty.
    EXPECT_EQ(plot().grid(), QRectF(4, 20, 480, 114));
    // A quarter of a unit is one pixel, so these points lie right beside the borders: 59.75 is the
    // last red pixel, and 60 the white line between the segments. Gradients are off, as the
    // colours must match exactly.
    const std::pair<QPoint, QColor> rows[] = {
        {at(0, 0.25), Qt::red}, {at(0, 59.75), Qt::red}, {at(0, 60), Qt::white},     {at(0, 79.75), Qt::blue},
        {at(0, 80), Qt::white}, {at(1, 118), Qt::green}, {at(1, 119.75), Qt::black}, {at(2, 1), Qt::white}};
    for (const auto& [point, colour] : rows)
        EXPECT_EQ(colourAt(panel(), point), colour) << point.x() << ", " << point.y();
    EXPECT_THAT(texts(), IsSupersetOf({"0.0", "120.0", "Short", "Load", "null"}));
    // Its segment is 1 unit or 4 pixels wide, too little for the title.
    EXPECT_THAT(texts(), Not(Contains("Narrow")));
    EXPECT_EQ(label("Rest").colour, Qt::white);

    set("g", "minValue", "-30");
    redrawWith("maxValue", "50");
    EXPECT_THAT(texts(), IsSupersetOf({"-40.0", "120.0"})) << "the bounds only widen";
    // The axis now begins at -40, but the pipes still start at zero. The maximum of 50 is ignored
    // since the longest pipe reaches 120.
    EXPECT_EQ(colourAt(panel(), at(0, -1)), Qt::white);
    EXPECT_EQ(colourAt(panel(), at(0, 79)), Qt::blue);
}

TEST_F(Pipe, SetsItsOwnHeight)
{
    open("data={rows}");
    // Each row adds to the settings before it. The given height of 20 has no effect. Without
    // titles three rows lose 12 each: 165 - 36 = 129. A legend at the side costs no height, one
    // line below costs 18, and two lines cost 36, as the stranger 2 has its line too. Long axis
    // labels need 12 more. A single row in place of three saves 2 * 24 = 48, from 177 to 129.
    const struct {
        const char *property, *literal;
        int height;
    } rows[] = {{"height", "20", 165},
                {"pipeTitlePos", "$none", 129},
                {"legend", R"([[$color=>"#000000"], 2])", 129},
                {"legendLay", "$southWide", 147},
                {"legendLay", "$south", 165},
                {"xFormat", "\"0.0000000000\"", 177},
                {"data", "[[]]", 129}};
    for (const auto& row : rows) {
        redrawWith(row.property, row.literal);
        EXPECT_EQ(panel()->height(), row.height) << row.property;
    }
}

TEST_F(Pipe, GrowsDownwardsInAScrollPane)
{
    runForm("<Pane.scroll pane width=300 height=100><Graph.pipe g data={rows}/></Pane.scroll>", DATA);
    const auto* pane = widget<QScrollArea>("pane");
    // The width comes from the pane's viewport, which the vertical scroll bar has already
    // narrowed; the height is the plot's own and exceeds the pane.
    EXPECT_EQ(panel()->size(), QSize(pane->viewport()->width(), plot().height()));
    EXPECT_TRUE(pane->verticalScrollBar()->isVisible());
    EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
}

TEST_F(Pipe, MakesRoomForWestTitlesAndALegendThatEndsAtAStranger)
{
    open("data={rows} legend={keys} pipeTitlePos=$west");
    const GraphFont& font = panel()->graphFont();
    EXPECT_EQ(plot().grid().left(), font.width("Short") + 8);
    // Room is kept for the widest title of the whole vector, though drawing stops at the 3 and
    // never gets to "Four".
    EXPECT_EQ(plot().grid().right(), 510 - font.width("Four") - 30);
    EXPECT_EQ(label("Long").box.right() + 3, plot().grid().left());
    EXPECT_EQ(label("Two").box.topLeft(), QPoint(int(plot().grid().right()) + 6, 39));
    EXPECT_THAT(texts(), Not(Contains("Four")));
}

TEST_F(Pipe, HoveringShowsAHintAndClicksReportTheSegment)
{
    open(R"(data={rows} title="Work" event=report)",
         "void report(native graph, symbol event) { sys.print(list(event, g.select)); }");
    // The first pipe ends at 80, so 90 hits nothing and the title shows. An empty hint leaves out
    // the colon, and a missing title is written as null. Two pixels higher the point is already
    // above the pipe.
    const std::pair<QPoint, const char*> hints[] = {{at(0, 30), "Load (60.0): peak"},
                                                    {at(0, 90), "Work"},
                                                    {at(0, 70), "Rest (20.0)"},
                                                    {at(1, 5), "null (119.0)"},
                                                    {at(1, 5) - QPoint(0, 2), "Work"}};
    for (const auto& [point, text] : hints) {
        hover(panel(), point);
        EXPECT_EQ(titleLine().text, text);
        EXPECT_EQ(cursor(), titleLine().text == "Work" ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
    set("g", "hint", "false");
    hover(panel(), at(0, 30));
    EXPECT_EQ(titleLine().text, "Work");

    click(panel(), at(2, 30));
    doubleClick(panel(), at(0, 70));
    // The third row has no segments, so clicking it selects null. Otherwise the selection is a
    // pair of row and segment, counted from 0.
    EXPECT_EQ(out(), "$($select, null)$($select, (0, 1))$($drill, (0, 1))");
}

TEST_F(Pipe, AsksItsModelAndGoesOnAfterAFailure)
{
    open("model=ask data={rows} xFormat=units", R"(
        string units(native graph, real val) { return sys.format(val, "0") + "u"; }
        vague ask(native graph, symbol cmd, int row, vague segment) {
            sys.print(list(cmd, row, segment));
            if (cmd == $count) return row == null ? 1 : 2;
            if (cmd == $value && segment == 0 && armed) throw new Exception("no value");
            if (cmd == $value) return 5;
            return "#ff0000";
        }
        boolean armed = false;
        void arm() { armed = true; g.refresh = true; })");
    // Drops what the model printed during the opening pass, so that the next check sees the armed
    // pass alone.
    out();
    call("arm");
    EXPECT_THAT(errors(), ElementsAre("no value"));
    // A null row asks for the number of rows, a null segment for what concerns the whole row. The
    // failed segment 0 isn't asked for its colour or title, but segment 1 still is.
    EXPECT_EQ(out(), "$($count, null, null)$($count, 0, null)$($title, 0, null)$($value, 0, 0)$($value, 0, 1)"
                     "$($color, 0, 1)$($title, 0, 1)");
    // The failed segment takes up no room, so segment 1 starts at zero and lies under this point.
    // Its value is the one kept from the pass; only title and hint are asked for now.
    hover(panel(), at(0, 1));
    EXPECT_EQ(titleLine().text, "#ff0000 (5u): #ff0000");
    EXPECT_EQ(out(), "$($title, 0, 1)$($hint, 0, 1)") << "hovering draws no pass";
}

TEST_F(Pipe, AModelOfAnotherShapeIsReportedOnce)
{
    // Unlike a model with a vague parameter, this one returns int. The refresh below starts
    // another pass, which must not report it again.
    open("model=ask", "int ask(native graph, symbol cmd, int row, int segment) { return 0; }");
    set("g", "refresh", "true");
    EXPECT_THAT(
        errors(),
        ElementsAre("Pipe graph model expects signature: vague ask(native graph, symbol cmd, int row, int segment)"));
    EXPECT_TRUE(showsNotice());
}

TEST_F(Pipe, NumbersThatAreTooLargeSwitchItOffForGood)
{
    open("data={rows} title=\"Work\"");
    // Taken while there is still a plot to work it out from; after the next line there is none.
    const QPoint segment = at(0, 30);
    redrawWith("maxValue", "1.0e308");
    // Taking the huge bound back doesn't help: the graph stays off, without its title line, and
    // clicks select nothing.
    redrawWith("maxValue", "null");
    EXPECT_TRUE(showsNotice());
    EXPECT_FALSE(panel()->drawing().titleLine());
    click(panel(), segment);
    EXPECT_EQ(get("g", "select"), "null");
}

} // namespace
} // namespace zun::test
