/*
 * Checks where a pie lies, which wedge a point belongs to, what is drawn, and how clicks, hovering
 * and a failing model are handled. Layout and hit rules are tested on a PieChart built directly;
 * the rest runs a script form with a tag g, sends mouse events to its panel and reads pixels,
 * labels, output and errors. Wedges run clockwise from the top, each with its value's share of the
 * circle. Hits must agree with the wedges really drawn on the screen, which several tests check by
 * clicking after a change, a failure or a picture.
 */
#include "gui/graph/GraphTest.h"

#include "gui/graph/PieChart.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/InnerWindow.h"

namespace zun::test {
namespace {

using testing::ElementsAre;

// In a panel of 300 by 200 the centre is at (100, 100) and the radius is 95.
class Pie : public GraphTest {
protected:
    void open(const QString& properties, const QString& members = {})
    {
        runForm(QString("<Graph.pie g width=300 height=200 %1/>").arg(properties), members + R"(
            vector three = [[$title=>"A", $value=>1, $color=>"#000080"], [$title=>"", $value=>1, $color=>"#ffff00"],
                            [$color=>"#00ff00", $value=>2.0]];
            void report(native graph, symbol event) { sys.print(list(event, g.select)); })");
    }

    // With the values 1, 1 and 2 of the vector three, the wedges are the upper right quarter, the
    // lower right quarter and the left half. The points are about 72 from the centre, well inside
    // the radius of 95.
    static constexpr QPoint IN_FIRST{115, 30};
    static constexpr QPoint IN_SECOND{115, 170};
    static constexpr QPoint IN_THIRD{85, 30};
};

TEST_F(Pie, LiesInTheRoomThatTitleAndLegendLeave)
{
    open("");
    // The three entries take 18 pixels each below the pie, so the grid shrinks from 186 to 186 -
    // 54 = 132, or to 168 if they share one row. The legend then starts 3 below the grid: 5 + 132
    // + 3 = 140.
    const struct {
        LegendLay lay;
        bool legend, title;
        QRectF grid;
        QPointF centre, legendOrigin;
    } rows[] = {
        {LegendLay::East, true, false, {5, 5, 190, 190}, {100, 100}, {195, 5}},
        {LegendLay::East, false, true, {5, 17, 290, 178}, {150, 106}, {295, 17}},
        {LegendLay::South, true, false, {5, 5, 290, 132}, {150, 71}, {5, 140}},
        {LegendLay::SouthWide, true, false, {5, 5, 290, 168}, {150, 89}, {5, 176}},
        {LegendLay::South, false, false, {5, 5, 290, 186}, {150, 98}, {5, 194}},
    };
    for (const auto& row : rows) {
        const PieChart pie({1, 1, 2}, {{300, 200}, panel()->graphFont(), row.title, row.lay, row.legend});
        EXPECT_EQ(pie.grid(), row.grid);
        EXPECT_EQ(pie.arcs().back().centre, row.centre);
        EXPECT_EQ(pie.legendOrigin(), row.legendOrigin);
    }
}

TEST_F(Pie, ABorderBelongsToTheEarlierWedge)
{
    const PieChart pie({1, 0, 1, 2}, {{300, 200}, GraphFont()});
    // The shares are a quarter, nothing, a quarter and a half. On the border at y 100 wedge 0
    // wins, and one pixel lower it is wedge 2, as the empty wedge 1 can't be hit. The top line
    // belongs to wedge 0, not to the last one. The centre itself hits nothing.
    const std::pair<QPoint, int> rows[] = {{{100, 5}, 0},   {{100, 4}, -1}, {{150, 100}, 0}, {{150, 101}, 2},
                                           {{100, 150}, 2}, {{99, 150}, 3}, {{99, 10}, 3},   {{100, 100}, -1}};
    for (const auto& [point, wedge] : rows)
        EXPECT_EQ(pie.ptHitsPie(point).value_or(-1), wedge) << point.x() << ", " << point.y();
}

TEST_F(Pie, PropertiesReadBack)
{
    open("");
    // A value that is no vector reads back as an empty one without an error, unlike data, which is
    // reported below.
    expectProperties({{"format", "null", "\"0%\"", "0%"},
                      {"drillable", "false", "true", "true"},
                      {"data", "null", "[]", "[]"},
                      {"value", "[]", "5", "[]"}});
    set("g", "data", "5");
    set("g", "model", "5");
    EXPECT_THAT(errors(), ElementsAre("Pie graph data must be a vector: 5", "identifier expected: 5"));
}

TEST_F(Pie, DrawsWedgesLabelsAndLegend)
{
    open("data={three} key=$k", R"(
        void bind() { gui.bind(g, [$k=>[[$title=>"Far too long for its wedge", $value=>1.5, $color=>"#ff0000"]]]); })");
    EXPECT_EQ(colourAt(panel(), IN_FIRST), QColor(0, 0, 0x80));
    EXPECT_EQ(colourAt(panel(), IN_SECOND), Qt::yellow);
    EXPECT_EQ(colourAt(panel(), IN_THIRD), Qt::green);
    // The first three texts are drawn on the wedges, the others in the legend. A wedge without a
    // title, or with an empty one, shows its value alone, but the legend writes the empty title as
    // it is and a missing one as null.
    EXPECT_THAT(texts(), ElementsAre("A (1)", "1", "2", "A (1)", " (1)", "null (2)"));
    EXPECT_EQ(label("A (1)").colour, Qt::white);
    EXPECT_EQ(label("2").colour, Qt::black);
    EXPECT_EQ(label("2").box.top(), 106);
    EXPECT_EQ(label(" (1)").box.topLeft(), QPoint(217, 20));

    set("g", "format", "\"0.00\"");
    call("bind");
    // The title doesn't fit on the wedge, so this is the legend's text, and turning the legend off
    // leaves none.
    EXPECT_THAT(texts(), ElementsAre("Far too long for its wedge (1.50)"));
    redrawWith("legend", "false");
    EXPECT_THAT(texts(), ElementsAre());

    set("g", "title", "\"Kept\"");
    set("g", "value", "[]");
    // An empty value counts as it is: the pie doesn't fall back on data, which is still set.
    EXPECT_TRUE(showsNotice());
    EXPECT_EQ(titleLine().text, "Kept");
}

TEST_F(Pie, ClicksReportTheWedge)
{
    open("data={three} event=report");
    click(panel(), IN_THIRD);
    click(panel(), QPoint(190, 190));
    doubleClick(panel(), IN_SECOND);
    // The selection is set before the event is sent, so the script can read it from g.select. A
    // double click reports the selection first and the drill after it.
    EXPECT_EQ(out(), "$($select, 2)$($select, null)$($select, 1)$($drill, 1)");

    set("g", "data", R"([[$value=>0, $color=>"#000000"]])");
    click(panel(), IN_FIRST);
    EXPECT_EQ(out(), "$($select, null)") << "no wedge is drawn, so none is hit";
}

TEST_F(Pie, HighlightsOnHoverOnlyWhenDrillable)
{
    open("data={three}");
    // The point lies 2 pixels left of the border, in the third wedge, so it turns black only when
    // the outline of the second is drawn over it.
    const auto secondIsOutlined = [&] { return colourAt(panel(), QPoint(98, 170)) == Qt::black; };
    hover(panel(), IN_SECOND);
    EXPECT_FALSE(secondIsOutlined());
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    set("g", "select", "1");
    EXPECT_TRUE(secondIsOutlined());

    set("g", "drillable", "true");
    hover(panel(), QPoint(250, 150));
    // Hovering outside the pie removes the outline, although it came from select.
    EXPECT_FALSE(secondIsOutlined());
    hover(panel(), IN_SECOND);
    EXPECT_TRUE(secondIsOutlined());
    EXPECT_EQ(cursor(), Qt::PointingHandCursor);
}

TEST_F(Pie, AFailingModelLeavesWhatWasDrawn)
{
    open("model=ask data={three}", R"(
        symbol failing = $color;
        void fail(symbol cmd) { failing = cmd; g.refresh = true; }
        vague ask(native pie, symbol cmd, vague idx) {
            if (cmd == failing && idx != 0) throw new Exception("no answer");
            if (cmd == $count) return 2;
            if (cmd == $value) return 1;
            return "#ff0000";
        })");
    click(buttonOf(windowTitled("Application Error"), "OK"));
    // Two errors were reported, but closing one window must leave no other open.
    EXPECT_FALSE(windowTitled("Application Error"));
    EXPECT_THAT(errors(), ElementsAre("Pie graph model expects signature: vague ask(native pie, symbol cmd, int idx)",
                                      "no answer"));
    // The values 1 and 1 make two halves. The colour of the second fails, so only the right half
    // is drawn, and a click on the left one selects nothing.
    EXPECT_EQ(colourAt(panel(), IN_SECOND), Qt::red);
    EXPECT_EQ(colourAt(panel(), IN_THIRD), Qt::white);
    click(panel(), IN_THIRD);
    EXPECT_EQ(get("g", "select"), "null");

    call("fail", {SymNode::define("value")});
    EXPECT_THAT(errors(), ElementsAre("no answer"));
    // All values have to be known before any share can be worked out, so one missing value leaves
    // no wedge at all.
    EXPECT_EQ(colourAt(panel(), IN_SECOND), Qt::white);
    EXPECT_THAT(texts(), ElementsAre("#ff0000 (1)")) << "the legend names the values that came";

    call("fail", {SymNode::define("count")});
    EXPECT_THAT(errors(), ElementsAre("no answer"));
    EXPECT_TRUE(showsNotice());
}

TEST_F(Pie, APictureLeavesTheWedgesOnTheScreenAlone)
{
    open("data={three}", "string hex() { return gui.imageAsHex(g, 900, 600); }");
    const QImage picture = decodeImage(QByteArray::fromHex(call("hex").toLatin1())).image;
    EXPECT_EQ(picture.size(), QSize(900, 600));
    // Yellow has no blue in it; the margin allows for slight changes of colour in the picture.
    EXPECT_LT(picture.pixelColor(400, 450).blue(), 20);
    // In the picture's layout the second wedge lies below the middle, at about y 300, so this
    // click at y 170 would miss it if that layout had been kept.
    click(panel(), IN_SECOND);
    EXPECT_EQ(get("g", "select"), "1");
}

} // namespace
} // namespace zun::test
