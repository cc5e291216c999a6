// Pies, pipes, gauges and range bars in one frame with the x-y graphs, to be looked at: small and large, and in both
// fonts.

#include "gui/graph/GraphTest.h"

namespace zun::test {
namespace {

using testing::IsSupersetOf;

// The charts get their data either as vectors or from a model function, which is asked by command
// for counts, values and titles and otherwise returns a colour. The function quarters feeds both a
// pie and a gauge. For balance a null row asks for the number of rows, 3, and a given row for its
// segments, 2; row 1 is negative, with -4000 and -8000, so bars must also grow to the left of
// zero. Tags without data show the placeholder, and the scroll pane and nested layouts give the
// charts unusual sizes.
constexpr char GALLERY[] = R"(
    vector shares = [[$title=>"Rent", $value=>42, $color=>"#2b6cdb"], [$title=>"Food", $value=>27, $color=>"#f0c020"],
                     [$title=>"Travel", $value=>18, $color=>"#1e9e5a"], [$title=>"Fun", $value=>9, $color=>"#d93636"],
                     [$title=>"Other", $value=>4, $color=>"#8040c0"]];
    vector zones = [[$title=>"Low", $value=>30, $color=>"#1e9e5a"], [$title=>"Fair", $value=>60, $color=>"#f0c020"],
                    [$title=>"High", $value=>85, $color=>"#e8710a"], [$title=>"Max", $value=>100, $color=>"#d93636"]];
    vector stages = [[$title=>"Plan", $color=>"#2b6cdb"], [$title=>"Build", $color=>"#f0c020"],
                     [$title=>"Test", $color=>"#1e9e5a"]];
    vector<map> series = [[$title=>"In", $color=>"#2b6cdb"], [$title=>"Out", $color=>"#e8710a"]];
    vector work = [["Bridge", [$title=>"Plan", $value=>30, $color=>"#2b6cdb"], [$title=>"Build", $value=>50, $color=>"#f0c020"],
                              [$title=>"Test", $value=>40, $color=>"#1e9e5a"]],
                   ["Tunnel", [$title=>"Plan", $value=>20, $color=>"#2b6cdb"], [$title=>"Build", $value=>60, $color=>"#f0c020"]],
                   ["Ring road", [$title=>"Plan", $value=>5, $color=>"#2b6cdb"]]];

    vague quarters(native tag, symbol cmd, int idx) {
        if (cmd == $count) return 4;
        if (cmd == $value) return 25 * (idx + 1);
        if (cmd == $title) return "Q" + (idx + 1);
        return ["#bcd3f7", "#7fa9ee", "#2b6cdb", "#173f85"][idx];
    }
    vague balance(native graph, symbol cmd, int row, int segment) {
        if (cmd == $count) return row == null ? 3 : 2;
        if (cmd == $value) return (row == 1 ? -4000 : 7000 - row * 1000) * (segment + 1);
        if (cmd == $title) return segment == null ? "Year " + (row + 1) : "H" + (segment + 1);
        return segment == 0 ? "#7fa9ee" : "#173f85";
    }
    vague towns(native graph, symbol cmd, int series, int idx, real newVal) {
        if (cmd == $series) return 1;
        return cmd == $samples ? 4 : idx;
    }
    string percent(native range, real val) { return sys.format(val, "0") + "%"; }

    <App app><Frame frame title="Charts" width=1270 height=890><Panel><Layout.grid rows=4 cols=5 hGap=6 vGap=6/>
        <Graph.pie pie title="Spending" data={shares}/>
        <Graph.pie title="Quarters" model=quarters legendLay=$southWide select=2/>
        <Graph.pie data={shares} format="$0" legend=false/>
        <Graph.pie noPie title="Nothing"/>
        <Graph.line data=[[3, 18, 12, 37], [10, 8, 15, 20]] style={series}/>

        <Graph.pipe pipe title="Projects" data={work} legend={stages} xTitle="Days" xFormat="0" grid=true/>
        <Graph.pipe data={work} legend={stages} legendLay=$south pipeTitlePos=$west gradient=false/>
        <Graph.pipe title="Balance" model=balance xFormat="$0,000" legend={stages} legendLay=$southWide
                    pipeTitlePos=$none grid=true/>
        <Graph.pipe noPipe title="Nothing"/>
        <Graph.bar data=[[4, -5, 10], [2, 3, 6]] style={series}/>

        <Gauge gauge title="Load" data={zones} value=72 target=50/>
        <Gauge model=quarters value=12/>
        <Gauge title="Off" data={zones} value=500 enable=false/>
        <Gauge/>
        <Graph.stack data=[[4, 5, 10], [2, 3, 6]] style={series}/>

        <Panel><Layout.gridBag/>
            <Lay row=0 fill=$horizontal margin=3><RangeBar/></Lay>
            <Lay row=1 fill=$horizontal margin=3><RangeBar range format=percent step=10 pause=200/></Lay>
            <Lay row=2 fill=$horizontal margin=3><RangeBar align=$north format="MMM yyyy" step=86400000 min=1704110400000.0
                 max=1735646400000.0 start=1714564800000.0 finish=1723564800000.0/></Lay>
            <Lay row=3 fill=$horizontal margin=3><RangeBar format="0" max=12 start=4 finish=5 step=1 pause=200 enable=false/></Lay>
        </Panel>
        <Panel><Layout.border/>
            <RangeBar lay=$west align=$west format=percent step=10 pause=200 start=30 finish=70/>
            <RangeBar lay=$east align=$east format="0.0" step=0.001/>
            <Gauge data={zones} value=30/>
        </Panel>
        <Graph.pie title="Zeros" legendLay=$south data=[[$title=>"In", $value=>0, $color=>"#2b6cdb"], [$title=>"Out", $value=>0, $color=>"#d93636"]]/>
        <Pane.scroll><Graph.pipe title="Projects" data={work} legend={stages} legendLay=$south/></Pane.scroll>
        <Graph.bubble model=towns legend=false pad=true style={series}/>
    </Panel></Frame></App>)";

class ChartGallery : public GraphTest, public testing::WithParamInterface<bool> {};

TEST_P(ChartGallery, ShowsEveryKindAtAnySize)
{
    const QString name = GetParam() ? "charts-large-font" : "charts";
    // The font has to be chosen before the script builds the frame, because the layout measures
    // text with it.
    Gui::prepareBoot(GetParam(), false);
    runObject(GALLERY, "gui.run(app);");
    screenshot(name);
    EXPECT_THAT(texts("pie"), IsSupersetOf({"Rent (42)", "Other (4)"}));
    // The label "120" proves that the axis spans the longest row: 30 + 50 + 40 for the bridge.
    EXPECT_THAT(texts("pipe"), IsSupersetOf({"Ring road", "Build", "Days", "120"}));
    EXPECT_THAT(texts("gauge"), IsSupersetOf({"Low", "Max", "Load"}));
    EXPECT_THAT(texts("range"), IsSupersetOf({"0%", "40%", "60%", "100%"}));
    // The joined lists must hold just the two placeholders, so an empty chart does not draw its
    // title.
    EXPECT_EQ(texts("noPie") + texts("noPipe"), QStringList(2, "No Graph Available"));

    set("frame", "width", "690");
    set("frame", "height", "560");
    screenshot(name + "-small");
    // The picture must be drawn again for the new size; a stale one would still have the old size.
    for (const char* id : {"pie", "pipe", "gauge", "range"})
        EXPECT_EQ(panel(id)->drawing().size(), panel(id)->size()) << id;
    // The legend takes room on the right, so the centre of the title lies left of the panel's. A
    // column shrinks from about 250 to under 140 pixels, so a title left at its old place would
    // fall into the right half.
    EXPECT_LT(titleLine("pipe").box.center().x(), panel("pipe")->width() / 2) << "the title is centred afresh";
}

// Runs the test twice, with the normal font and with the large one, under separate screenshot
// names.
INSTANTIATE_TEST_SUITE_P(Fonts, ChartGallery, testing::Bool());

using Charts = GraphTest;

TEST_F(Charts, SurviveAnyNumbersAtAnySize)
{
    // The values from pick include a denormal, quarter-range extremes of both signs, a text, an
    // overflowing product and the difference of two such products. The pipe chart takes its
    // indices modulo 7, so it never gets the overflowing one at index 7. It also gets an empty row
    // and a null row. Minimum and maximum are set independently and may be equal or crossed.
    // Widths and heights of 150, 30 and 3 are mixed, so a chart can be 3 wide and 150 high.
    runForm(R"(<Graph.pie pie drillable=true/> <Graph.pipe pipe/> <Gauge gauge title="T"/>
               <RangeBar range format="0" pause=60000/>)",
            R"(
        real huge = 1.0e308;
        vague pick(int which) { return vector(0, -1, 1.0e-320, -huge / 4, huge / 4, huge * 10 - huge * 10, "text", huge * 10)[which % 8]; }
        map item(int which) { map made = map(); made[$value] = pick(which); made[$color] = "#ff0000"; return made; }
        void show(int a, int b) {
            gui.set(pie, $data, vector(item(a), item(b), item(4)));
            gui.set(gauge, $data, vector(item(a), item(b)));
            gui.set(pipe, $data, vector(vector("row", item(a % 7), item(b % 7)), vector(), null));
            gui.set(gauge, $value, pick(a + b));
            gui.set(gauge, $target, pick(a * b));
            gui.set(range, $start, pick(a + b));
            gui.set(range, $step, pick(a * b));
            gui.set(range, $align, a % 2 == 0 ? $south : $west);
            for (native tag in vector(gauge, range)) { gui.set(tag, $min, pick(a)); gui.set(tag, $max, pick(b)); }
            for (native tag in vector(pie, pipe, gauge, range)) {
                gui.set(tag, $width, [150, 30, 3][(a + b) % 3]);
                gui.set(tag, $height, [150, 3, 30][b % 3]);
                gui.set(tag, $refresh, true);
            }
        })");
    // Each pair of the eight values comes up once: 43 gives a = 5 and b = 3.
    for (int which = 0; which < 64; ++which) {
        call("show", {IntNode::create(which / 8), IntNode::create(which % 8)});
        // Dragging runs the mouse handling on the same extreme scales, not just the drawing.
        for (const char* id : {"pie", "pipe", "range"})
            drag(panel(id), panel(id)->rect().center(), {90, 90});
    }
    // The last round, a = b = 7, leaves two zero segments in a chart 3 by 3 pixels. A row of zeros
    // still counts as data, so the placeholder must not appear.
    EXPECT_THAT(texts("pipe"), testing::Not(testing::Contains("No Graph Available")));
}

TEST_F(Charts, StopReportingBadColoursAndAreFreedWithTheirData)
{
    // Each chart's data holds the chart itself, and the range bar is its own action. These cycles
    // keep the objects referenced from within after the function ends, so releasing the last
    // outside reference is not enough. The image call makes a chart draw although it is in no
    // window, which is when the rows without a colour are met.
    runObject(R"(
        void make() {
            for (symbol name in [$Graph_pie, $Graph_pipe, $Gauge]) {
                native tag = gui.create(name);
                vector own = vector(tag);
                for (int i = 0; i < 200; i++) own += vector(vector("row", [$value=>1]));
                gui.set(tag, $data, own);
                gui.set(tag, $width, 300);
                gui.imageAsHex(tag);
            }
            native range = gui.create($RangeBar);
            gui.set(range, $action, range);
        })");
    // Counted after the script is loaded, so that only the panels created by make can change the
    // number.
    const auto before = countLivePanels();
    call("make");
    // Three charts with 200 rows each have 600 rows without a colour, but only 300 errors are
    // expected: reporting has to stop, or a large data set would flood the log.
    EXPECT_EQ(errors().size(), 300);
    EXPECT_EQ(countLivePanels(), before);
}

} // namespace
} // namespace zun::test
