// The x-y graphs as scripts and users meet them, and with them the base of all drawn tags.

#include "gui/graph/GraphTest.h"

#include "gui/tags/graph/GuiGraph_line.h"
#include "io/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/InnerWindow.h"
#include "run/obj/ClassObj.h"

#include <QTest>

namespace zun::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

// Four samples of 0, 2, 4 and 10. The first cannot be put.
constexpr char MODEL[] = R"(
    int passes = 0;
    vague ask(native graph, symbol cmd, int series, int idx, real newVal) {
        if (cmd == $series) { passes++; return 1; }
        if (cmd == $samples) return 4;
        if (cmd == $key) return idx;
        if (cmd == $value) return idx == 3 ? 10 : idx * 2;
        if (cmd == $putable) return idx != 0;
        if (cmd == $putNext || cmd == $putLast) sys.println(list(cmd, series, idx, sys.format(newVal, "0.0")));
        return null;
    }
    int countPasses() { return passes; })";

std::vector<std::string> linesOf(const QString& text)
{
    // Standard strings let StartsWith and its like be used on the lines, and blank lines are
    // skipped so that a trailing newline adds no entry.
    std::vector<std::string> lines;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        lines.push_back(line.toStdString());
    return lines;
}

class XyGraph : public GraphTest {
protected:
    // The plotting area is 200 high, so values from 0 to 10 lie 20 pixels apart.
    void open(const QString& kind, const QString& properties, const QString& members = {},
              const QString& statements = {})
    {
        runForm(QString("<Graph.%1 g width=500 height=251 %2/>").arg(kind, properties), members, statements);
    }

    const XyLayout& layout() const
    {
        // The cast serves the tests of bars and stacks too, so those tags must stay derived from
        // GuiGraph_line. A graph that shows its notice has no plot; the exception then fails the
        // test instead of following a null pointer.
        const XyPlot* plot = dynamic_cast<GuiGraph_line&>(tag("g")).plot();
        return plot ? plot->layout() : throw Error("no plot");
    }

    QPoint at(double key, double value, XyAxis axis = XyAxis::West) const
    {
        // Positions follow the layout of the moment, so a point that is needed across a redraw has
        // to be worked out beforehand. A series on the east axis needs that axis named, since its
        // scale may differ.
        return QPointF(layout().positionOf(XyAxis::Key, key), layout().positionOf(axis, value)).toPoint();
    }
};

TEST_F(XyGraph, PropertiesReadBack)
{
    open("bar", "");
    // Each row holds a name, the value at the start, the value to set and what then reads back. An
    // unknown place for the legend ends up as $southWide, the number 1 counts as false, and
    // margins lose their fraction.
    expectProperties({
        {"kind", "$bar", "\"stack\"", "$stack"},
        {"title", "null", "null", "null"},
        {"legend", "true", "1", "false"},
        {"legendLay", "$east", "$anything", "$southWide"},
        {"select", "null", "2", "2"},
        {"minValue", "null", "5", "5"},
        {"maxKey", "null", "2.5", "2.5"},
        {"cumulative", "false", "true", "true"},
        {"hint", "true", "false", "false"},
        {"showMinorSteps", "true", "false", "false"},
        {"yEastTitle", "null", "$East", "East"},
        {"xMargin", "0", "3.9", "3"},
        {"xOrientation", "$horizontal", "$vertical", "$vertical"},
        {"xFormat", "0.0", "\"yyyy\"", "yyyy"},
        {"yEastFormat", "0.00", "\"0%\"", "0%"},
        {"bands", "null", "[[$x=>1]]", "[[$x=>1]]"},
        {"value", "null", "[[1]]", "[[1]]"},
    });
    EXPECT_EQ(get("g", "type"), "vector");

    // Setting value reports the same error as setting data, for both names lead to one property.
    // bandFormat can be set but not read, hence the separate get() that must fail.
    for (const char* name : {"kind", "data", "value", "model", "bandFormat", "bands"})
        set("g", name, "7");
    get("g", "bandFormat");
    EXPECT_THAT(errors(),
                ElementsAre("invalid graph type: 7", "Graph data must be a vector: 7", "Graph data must be a vector: 7",
                            "identifier expected: 7", "band format method ID expected: 7", "vector expected: 7",
                            "bandFormat is not a getable property"));
    // The refused settings have left the earlier values in place.
    EXPECT_EQ(get("g", "kind") + get("g", "data") + get("g", "bands"), "$stack[[1]][[$x=>1]]");

    // As an attribute of the tag cumulative is refused, although a script may set it later through
    // gui.set().
    run("<zun> class Summed { <Graph.line g cumulative=true/> } </zun>");
    EXPECT_THAT(errors(), ElementsAre("invalid property: cumulative"));
}

TEST_F(XyGraph, DrawsBoundDataAndTheNoticeWithout)
{
    open("line", R"(key=$sales title="Sales" xTitle="Week")", R"(
        map record = [$sales=>[[1, 2, 6]]];
        void bind() { gui.bind(g, record); }
        map saved() { map copy = map(); gui.save(g, copy); return copy; })");
    EXPECT_TRUE(showsNotice());
    EXPECT_EQ(label("No Graph Available").colour, Qt::red);
    // A graph without data has nothing to hit, and the mouse must do no harm there.
    click(panel());
    hover(panel());

    call("bind");
    EXPECT_THAT(texts(), IsSupersetOf({"1.00", "6.00", "Week"}));
    EXPECT_EQ(call("saved"), "[$sales=>[[1, 2, 6]]]");

    set("g", "data", "[[], 5]");
    EXPECT_TRUE(showsNotice());
    EXPECT_FALSE(panel()->drawing().titleLine());

    set("g", "data", "[[1.0e308]]");
    set("g", "data", "[[1]]");
    // The overflow outlasts the good data set after it, and kind reads $bubble from then on.
    // Giving a kind again and refreshing brings the graph back.
    EXPECT_TRUE(showsNotice()) << "numbers that are too large switch the graph off";
    EXPECT_EQ(get("g", "kind"), "$bubble");
    set("g", "kind", "$bar");
    set("g", "refresh", "true");
    EXPECT_FALSE(showsNotice());
}

TEST_F(XyGraph, PaintsEachSeriesInItsStyle)
{
    open("bar", R"(data=[[10, 4], [0, 0], [8, 8]] style={styles} bands=[[$y=>6, $color=>"#00ff00", $dash=>8]])",
         R"(vector<map> styles = [[$color=>"#ff0000", $id=>0], [$type=>"line", $weight=>0.5],
                                  [$type=>$line, $color=>"#0000ff", $weight=>3]];)");
    const QColor bar = colourAt(panel(), at(0.125, 5));
    EXPECT_TRUE(bar.red() > 240 && bar.blue() < 60);
    // Bars are shaded, so the red near the left edge must be clearly weaker than in the middle.
    EXPECT_LT(colourAt(panel(), at(0.01, 5)).red(), bar.red() - 30);
    // A line of weight 3 covers its own pixel and one on either side, so the second pixel below is
    // already background.
    EXPECT_EQ(colourAt(panel(), at(0.6, 8) + QPoint(0, 1)), Qt::blue);
    EXPECT_EQ(colourAt(panel(), at(0.6, 8) + QPoint(0, 2)), Qt::white);
    const QPoint knob(int(layout().grid.right()), at(0, 6).y());
    // With dashes of 8 from the right end, 4 pixels in lies on the first dash and 12 pixels in
    // lies in the first gap.
    EXPECT_EQ(colourAt(panel(), knob - QPoint(4, 0)), Qt::green);
    EXPECT_EQ(colourAt(panel(), knob - QPoint(12, 0)), Qt::white);
}

TEST_F(XyGraph, ADenseWideLineKeepsItsSpikes)
{
    open("line", R"(model=spiky legend=false style=[[$weight=>3, $color=>"#ff0000"]])", R"(
        vague spiky(native graph, symbol cmd, int series, int idx, real newVal) {
            if (cmd == $series) return 1;
            if (cmd == $samples) return 10001;
            if (cmd == $key) return idx;
            return cmd != $value ? null : idx == 3003 ? 10 : idx == 3005 ? 0 : 5;
        })");
    // 10001 samples share fewer than 500 pixels, over 20 to a column. The peak at 3003 and the dip
    // at 3005 are about a tenth of a pixel apart, so drawing one sample per column would lose at
    // least one of them. 3300 shows that the rest of the line stays at 5.
    EXPECT_EQ(colourAt(panel(), at(3003, 9)), Qt::red);
    EXPECT_EQ(colourAt(panel(), at(3005, 1)), Qt::red);
    EXPECT_EQ(colourAt(panel(), at(3300, 9)), Qt::white);
}

TEST_F(XyGraph, FormatsLabelsByPatternOrMethod)
{
    open("line", "model=ask xFormat=day yFormat=\"0.0 %\"",
         MODEL + QString(R"(string day(native graph, real val) { return "day " + val; })"));
    EXPECT_THAT(texts(), IsSupersetOf({"day 0.0", "day 3.0", "10.0 %"}));
    // A method given as the format does not show in the property, which still reads as the default
    // pattern.
    EXPECT_EQ(get("g", "xFormat"), "0.0");

    set("g", "data", "[[500]]");
    for (const auto& [pattern, text] : {std::pair{"\"s 's'\"", "0 "}, {"\"0.000\"", "3.000"}}) {
        set("g", "xFormat", pattern);
        set("g", "refresh", "true");
        // A pattern set later takes the place of the method, so no label begins with its text.
        EXPECT_THAT(texts().first().toStdString(), Not(StartsWith("day")));
        EXPECT_THAT(texts().filter(text), Not(testing::IsEmpty()));
    }
    EXPECT_THAT(texts(), Contains("10.0 %")) << "a model makes the data inert";
}

TEST_F(XyGraph, HoveringShowsAHintWithoutAPass)
{
    open("line", R"(title="Plan" model=ask bandFormat=describe yEastFormat="0%" style={styles} bands={marks})",
         MODEL + QString(R"(
            vector<map> styles = [[$title=>"Sales", $east=>true]];
            vector<map> marks = [[$title=>"None", $id=>0], [$x=>0.6, $y=>0.5, $color=>"#ff0000"]];
            string describe(native graph, int idx) { return "band " + idx; })"));
    const QString passes = call("countPasses");
    const QImage before = panel()->grab().toImage();

    // Two pixels beside the point still count as a hit, while three below it further down do not.
    // Sample 2 has the value 4, written with the east format because the series lies on that axis.
    hover(panel(), at(2, 4, XyAxis::East) + QPoint(2, -2));
    EXPECT_EQ(titleLine().text, "Sales: 2.0 => 4%");
    EXPECT_FALSE(titleLine().font.font().bold());
    EXPECT_EQ(cursor(), Qt::PointingHandCursor);
    EXPECT_NE(panel()->grab().toImage(), before);

    // The band can also be met below the plotting area. Its index is 1, since bands count from 0
    // and the first entry, which has no position, keeps its place.
    hover(panel(), QPoint(at(0.6, 0).x(), 245));
    EXPECT_THAT(std::pair(titleLine().text, titleLine().colour), testing::FieldsAre("band 1", Qt::red));
    hover(panel(), at(2, 4, XyAxis::East) + QPoint(0, 3));
    EXPECT_EQ(titleLine().text, "Plan");
    EXPECT_EQ(cursor(), Qt::ArrowCursor);
    // Leaving the point restores the picture exactly. The unchanged pass count shows that the
    // model was not asked for its series again, so hints must be drawn from what the last pass
    // found.
    EXPECT_EQ(panel()->grab().toImage(), before);
    EXPECT_EQ(call("countPasses"), passes);

    hover(panel(), at(0.6, 0.5));
    set("g", "refresh", "true");
    EXPECT_EQ(titleLine().text, "band 1") << "a hint outlasts a pass";
    set("g", "enable", "false");
    EXPECT_THAT(std::pair(titleLine().text, cursor()), testing::FieldsAre("Plan", Qt::ArrowCursor));
    set("g", "enable", "true");
    set("g", "hint", "false");
    hover(panel(), at(0.6, 0.7));
    EXPECT_EQ(titleLine().text, "Plan");
}

TEST_F(XyGraph, ClicksSelectAndDrill)
{
    open("bar", "data=[[0, 5, 10], [3, 4, 6]] bands=[[$y=>9, $id=>$goal]] event=report", R"(
        void report(native graph, symbol event) { sys.println(list(event, g.select)); })");
    const QPoint bar = at(2.5, 3);
    // Four clicks give three events. The bar is series 1, sample 2; the band answers with its id
    // and index; the empty place above the short bar selects null; and the right button sends
    // nothing.
    click(panel(), bar);
    click(panel(), at(0.8, 9));
    click(panel(), at(0.8, 7));
    click(panel(), bar, Qt::RightButton);
    EXPECT_THAT(linesOf(out()), ElementsAre("$($select, (1, 2))", "$($select, ($goal, 0))", "$($select, null)"));

    doubleClick(panel(), bar);
    // Taking the added time back makes this a third click in quick succession, which drills again
    // instead of selecting.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval; // the pause that keeps simulated clicks apart
    click(panel(), bar);
    EXPECT_THAT(linesOf(out()), ElementsAre(StartsWith("$($select"), StartsWith("$($drill"), StartsWith("$($drill")));

    drag(panel(), bar, {520, 100});
    EXPECT_EQ(out(), "") << "a release outside makes no click";
}

TEST_F(XyGraph, ADoubleClickOffersThePreviewOnce)
{
    open("line", "data=[[1]]", "void preview(native graph) { sys.println(graph === g); }", "gui.onPreview($preview);");
    doubleClick(panel());
    // The script is called after the question has been answered, and the window must be gone by
    // then.
    click(buttonOf(windowTitled("Preview?"), "Yes"));
    EXPECT_EQ(out(), "true\n");
    EXPECT_FALSE(windowTitled("Preview?"));
}

TEST_F(XyGraph, DraggingWritesIntoVectorsAndMaps)
{
    open("line", "editable=true data={values} bands={marks} minValue=0 maxValue=10 event=onEvent", R"(
        vector<vector> values = [[1, 1, 1]];
        vector<map> marks = [[$y=>8.0], [$x=>0.4]];
        real bandKey() { return marks[1][$x]@real; })",
         "gui.set(g, $cumulative, true);");
    const QRect grid = layout().grid.toRect();
    hover(panel(), at(2, 3));
    EXPECT_EQ(cursor(), Qt::SizeVerCursor);
    // Only the height of the release counts, so the point keeps its key of 2. The graph is
    // cumulative: the point is drawn at 1 + 1 + 1 = 3, and dropping it at 5 stores 5 - 2 = 3.0 in
    // the vector.
    drag(panel(), at(2, 3), at(1.5, 5));
    EXPECT_EQ(get("g", "data"), "[[1, 1, 3.0]]");
    EXPECT_EQ(titleLine().text, ": 2.0 => 3.00");

    drag(panel(), at(1, 8), at(1, 9));
    // Key 2 is the right end of the plot, where the knob of a level band sits. The drag before it
    // took the same band at key 1 and moved nothing.
    drag(panel(), at(2, 8), at(1, 6));
    EXPECT_EQ(get("g", "bands"), "[[$y=>6.0], [$x=>0.4]]") << "only the knob moves a band";

    hover(panel(), at(0.4, 10));
    EXPECT_EQ(cursor(), Qt::SizeHorCursor);
    EXPECT_EQ(titleLine().text, "No bandFormat defined");
    // The knob of an upright band is at the top. Released beyond the right edge, the band stops at
    // the last pixel: the keys run from 0 to 2, so one pixel is 2 / width, and the band ends that
    // much short of 2.
    drag(panel(), at(0.4, 10), {540, 100});
    EXPECT_NEAR(call("bandKey").toDouble(), 2 - 2.0 / grid.width(), 1e-9);
    EXPECT_EQ(out(), "");

    // Even a plain click on an editable point stores the height of the pointer: 2 pixels at 20
    // pixels a unit add 0.1 to the 1.
    click(panel(), at(0, 1) - QPoint(0, 2));
    EXPECT_EQ(get("g", "data"), "[[1.1, 1, 3.0]]");
    EXPECT_EQ(out(), "g select\n") << "a drag that ended outside swallows no later click";

    set("g", "kind", "$stack");
    set("g", "refresh", "true");
    // In a stack the same gesture leaves the data as it was.
    drag(panel(), at(1.2, 0.5), at(1.2, 4));
    EXPECT_EQ(get("g", "data"), "[[1.1, 1, 3.0]]");
}

TEST_F(XyGraph, DraggingTellsTheModel)
{
    open("bar", "editable=true model=ask bands=[[$y=>7]]", MODEL);
    hover(panel(), at(1.2, 1));
    EXPECT_EQ(cursor(), Qt::PointingHandCursor);
    // The top edge of the bar, at value 2, can be dragged; further down the bar can only be
    // clicked.
    hover(panel(), at(1.2, 2));
    EXPECT_EQ(cursor(), Qt::SizeVerCursor);
    // The drag goes by way of its midpoint, halfway from 2 to -4, so $putNext comes with -1.0 and
    // -4.0. $putLast then repeats the final value on release. Values below the plotting area are
    // passed on uncut.
    drag(panel(), at(1.2, 2), at(1.2, -4));
    EXPECT_THAT(linesOf(out()), ElementsAre(R"($($putNext, 0, 1, "-1.0"))", R"($($putNext, 0, 1, "-4.0"))",
                                            R"($($putLast, 0, 1, "-4.0"))"));

    const QPoint knob(int(layout().grid.right()), at(0, 7).y());
    hover(panel(), knob);
    EXPECT_EQ(cursor(), Qt::PointingHandCursor) << "not putable";
    drag(panel(), knob, at(1, 5));
    // A band reaches the model as series -1 with the band's index. The bands property keeps its 7,
    // since here it is the model that is told.
    EXPECT_EQ(linesOf(out()).back(), R"($($putLast, -1, 0, "5.0"))");
    EXPECT_EQ(get("g", "bands"), "[[$y=>7]]");
}

TEST_F(XyGraph, MarginsStayPutDuringADrag)
{
    open("line", "editable=true data=[[0, 4, 9]]");
    const double left = layout().grid.left();
    // The target is worked out before the press because the scale may change while the point is
    // moved. The label 10.00 is one digit wider than 9.00 and needs a wider margin, but the plot
    // must not shift under the pointer, so the margin grows on release.
    const QPoint above = at(1, 10);
    mouse(QTest::MousePress, at(1, 4));
    mouse(QTest::MouseMove, above);
    EXPECT_THAT(texts(), Contains("10.00"));
    EXPECT_EQ(layout().grid.left(), left);
    mouse(QTest::MouseRelease, above);
    EXPECT_GT(layout().grid.left(), left);
}

TEST_F(XyGraph, FailuresAreReportedAndCanBeDismissed)
{
    open("line", "model=broken xFormat=loose yFormat=failing", R"(
        vague broken(native graph, symbol cmd, int series, int idx, vague newVal) {
            if (cmd == $value && idx == 1) throw new Exception("no value");
            if (cmd == $series) return 1;
            if (cmd == $samples) return 3;
            return idx;
        }
        vague loose(native graph, real val) { return $some; }
        string failing(native graph, real val) { if (val == 1) throw new Exception("no text"); return "t"; })");
    click(buttonOf(windowTitled("Application Error"), "OK"));
    EXPECT_FALSE(windowTitled("Application Error"));
    // Both wrong signatures, a last parameter that is not real and a result that is not string,
    // are reported and the methods used all the same: the symbol $some turns up as a label.
    EXPECT_THAT(
        errors(),
        ElementsAre(
            "Graph model expects signature: vague broken(native graph, symbol cmd, int series, int idx, real newVal)",
            "no value", "no text", "Graph axis format model expects signature: string loose(native graph, real val)"));
    EXPECT_THAT(texts(), IsSupersetOf({"some", "t"}));

    // The hint asks for the text of 1 and fails again, but hovering must not open a window. A new
    // pass repeats the exceptions, not the complaints about signatures.
    hover(panel(), at(1, 1));
    EXPECT_FALSE(windowTitled("Application Error"));
    set("g", "refresh", "true");
    EXPECT_THAT(errors(), ElementsAre("no value", "no text"));
}

TEST_F(XyGraph, AModelThatKeepsFailingOrClaimsTooMuchIsGivenUp)
{
    open("line", "model=vast", R"(
        int count = 2000000000;
        void shrink() { count = 100000; g.refresh = true; }
        vague vast(native graph, symbol cmd, int series, int idx, real newVal) {
            if (cmd == $series) return 1;
            if (cmd == $samples) return count;
            return [1][5];
        })");
    // The claimed number of samples is refused before any value is asked for. With 100000 samples
    // each value fails, and the graph gives up after 100 errors.
    EXPECT_THAT(errors(), ElementsAre("Graph has too many values: 2000000000"));
    EXPECT_TRUE(showsNotice());
    call("shrink");
    EXPECT_EQ(errors().size(), 100);
}

TEST_F(XyGraph, SurvivesAnyData)
{
    open("line", "editable=true style={styles} bands={marks}", R"(
        real huge = 1.0e308;
        vector<map> styles = [[$weight=>1.0e300, $dash=>2000000000, $marker=>$circle], [$east=>true, $dash=>-1]];
        vector<map> marks = [[$x=>1.0e300, $dash=>1], [$y=>"text", $weight=>-4]];
        void show(int which) {
            real infinite = huge * 10;
            vector all = vector(vector(vector(1, "a", null, 'c', [2]), 5, vector()), vector(vector(), vector(3), vector(1, 2)),
                                vector(vector(infinite - infinite, 1, 2)), vector(vector(1), vector(-infinite)),
                                vector(vector(-huge * 0.8, huge * 0.8), vector(1.0e-320, 0)), vector(vector(null)));
            gui.set(g, $data, all[which]);
            g.refresh = true;
        })");
    for (const char* kind : {"$line", "$bar", "$stack", "$bubble"}) {
        for (int which = 0; which < 6; ++which) {
            set("g", "kind", kind);
            call("show", {IntNode::create(which)});
            EXPECT_EQ(showsNotice(), which == 3) << kind << which;
            // The graph is editable, so the drag also tries to write into these odd vectors.
            drag(panel(), {60, 220}, {300, 5});
        }
    }
    // Margins near the limits of an int overflow easily when added to a width. There is no
    // expectation here; the test passes if layout and click come back.
    for (const char* margin : {"2147483647", "-2147483647"}) {
        set("g", "xMargin", margin);
        set("g", "yMargin", margin);
        set("g", "refresh", "true");
        click(panel());
    }
}

TEST_F(XyGraph, AModelMayTurnOnItsGraph)
{
    open("line", "model=wild", R"(
        int passes = 0;
        boolean leave = false;
        int countPasses() { return passes; }
        void remove() { leave = true; g.refresh = true; }
        vague wild(native graph, symbol cmd, int series, int idx, real newVal) {
            if (cmd == $series) {
                passes++;
                gui.set(graph, $refresh, true);
                gui.imageAsHex(graph, 50, 50);
                gui.imageAsHex(form);
                if (leave) form -= graph;
            }
            return 2;
        })");
    // While it is being asked, the model requests another pass and pictures of the graph and its
    // form. Equal counts mean that these requests do not start passes without end.
    EXPECT_EQ(call("countPasses"), call("countPasses")) << "it comes to rest";
    // Now the model takes the graph out of the form during its own pass, which must still finish.
    call("remove");
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(XyGraph, PicturesAreDrawnAfreshAndLeaveTheScreenAlone)
{
    open("line", "data=[[0, 10]]", R"(
        <Panel hidden><Graph.bar unseen width=200 height=100 data=[[0, 9]] style=[[$color=>"#ff0000"]] legend=false/></Panel>
        string hex(boolean own) { return gui.imageAsHex(own ? g : unseen, 900, 700); }
        string panelHex() { hidden.width = 220; hidden.height = 120; return gui.imageAsHex(hidden); }
        void report() { gui.toHtml(g, null, "report"); gui.toHtml(unseen, null, "report"); })");
    const auto imageOf = [](const QString& hex) { return decodeImage(QByteArray::fromHex(hex.toLatin1())).image; };
    const auto isRed = [](const QColor& colour) { return colour.red() > 150 && colour.green() < 90; };
    const QRectF grid = layout().grid;
    // A picture of 900 by 700 is laid out on its own: neither the plot nor the size of the panel
    // on the screen may change.
    call("hex", {TrueNode::self});
    EXPECT_EQ(layout().grid, grid);
    EXPECT_EQ(panel()->size(), QSize(500, 251));

    const QImage large = imageOf(call("hex", {FalseNode::self}));
    EXPECT_EQ(large.size(), QSize(900, 700));
    // The tall bar of 9 fills the right half of the picture. Its shading is why isRed() accepts a
    // range of reds.
    EXPECT_TRUE(isRed(large.pixelColor(750, 400)));
    EXPECT_TRUE(isRed(imageOf(call("panelHex")).pixelColor(160, 50)));

    call("report");
    const QRegularExpressionMatch names =
        QRegularExpression(R"re(^<img src="Graph(\d+).gif" alt="Graph"/><img src="Graph(\d+).gif" alt="Graph"/>$)re")
            .match(out());
    // The test compares the two numbers with each other, so pictures numbered earlier do not
    // matter.
    EXPECT_EQ(names.captured(2).toInt(), names.captured(1).toInt() + 1);
    EXPECT_EQ(decodeImage(Files::read("report/Graph" + names.captured(2) + ".gif")).image.size(), QSize(200, 100));
}

TEST_F(XyGraph, FillsAScrollPaneWithoutASize)
{
    runForm("<Panel width=400 height=300><Pane.scroll><Graph.line g data=[[1, 2]]/></Pane.scroll></Panel>");
    // The graph takes the width of its pane; the range leaves room for borders.
    EXPECT_THAT(panel()->width(), testing::AllOf(testing::Gt(350), testing::Le(400)));
    EXPECT_THAT(texts(), Contains("2.00"));
}

TEST_F(XyGraph, TakesNoOtherSizeThanThatOfAPaneThatHasOne)
{
    runForm("<Panel box width=400 height=300><Layout.border/><Panel lay=$north height=100/></Panel>",
            "<Pane.scroll pane><Graph.line g data=[[1, 2]]/></Pane.scroll> void add() { box += pane; }");
    // The pane is made before it has a size and gets one when it joins the box: 300 less the 100
    // of the northern panel leaves 200 at most.
    call("add");
    EXPECT_THAT(panel()->height(), testing::AllOf(testing::Gt(150), testing::Le(200)));
}

TEST_F(XyGraph, IsFreedThoughItsValuesHoldIt)
{
    // The vector holds the graph and the graph holds the vector in four properties, a ring that
    // counting references alone would never release. The picture makes the graph work through
    // these values once.
    runObject(R"(
        void make() { native graph = gui.create($Graph_line); vector own = vector(graph);
                      gui.set(graph, $data, own); gui.set(graph, $style, own); gui.set(graph, $select, own);
                      gui.set(graph, $minKey, own); gui.imageAsHex(graph, 80, 80); })");
    const auto before = countLivePanels();
    call("make");
    // One panel more was made in all, but no more are alive than before, so the graph's panel was
    // really freed.
    EXPECT_EQ(countPanels(), before + 1);
    EXPECT_EQ(countLivePanels(), before);
}

} // namespace
} // namespace zun::test
