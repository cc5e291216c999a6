// Every kind of x-y graph in one frame, to be looked at: small and large, and in both fonts.

#include "gui/graph/GraphTest.h"

namespace zun::test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

// The script mixes plain data with models, methods that are asked for one fact at a time: the
// number of series and samples, then key, value and label of a sample. Edge cases are built in:
// the third series of the line graph is shorter than the others, the first town has a bubble of
// size 0, and a stray 7 stands between the entries for $bubbles. The months repeat by remainder,
// so the first series stays within 20 to 64 and the second within 8 to 24.
constexpr char GALLERY[] = R"(
    vector<map> three = [[$title=>"North", $color=>"#2b6cdb", $marker=>$circle, $fill=>true, $weight=>2],
                         [$title=>"South", $color=>"#e8710a", $marker=>$diamond, $dash=>4],
                         [$title=>"West", $color=>"#1e9e5a", $marker=>$triangle]];
    vector<map> labelled = [[$title=>"Goods", $color=>"#2b6cdb", $label=>true],
                            [$title=>"Services", $color=>"#f0c020", $label=>true]];
    vector<map> mixed = [[$title=>"Sales", $color=>"#2b6cdb", $label=>true],
                         [$title=>"Margin", $color=>"#d93636", $type=>$line, $east=>true, $marker=>$square, $weight=>2]];
    vector<map> marks = [[$y=>30, $title=>"Target", $color=>"#d93636", $dash=>5, $marker=>$square, $fill=>true],
                         [$x=>2.5, $color=>"#8040c0", $marker=>$circle]];

    vague months(native graph, symbol cmd, int series, int idx, real newVal) {
        if (cmd == $series) return 2;
        if (cmd == $samples) return 12;
        if (cmd == $key) return idx + 1;
        if (cmd == $value) return series == 0 ? 20 + idx * 7 % 45 : 8 + idx * 11 % 17;
        if (cmd == $label && graph === stack) return list(null, series == 0 ? 20 + idx * 7 % 45 : 8 + idx * 11 % 17);
        if (cmd == $label) return 20 + idx * 7 % 45;
        return null;
    }
    vague year(native graph, symbol cmd, int series, int idx, real newVal) {
        if (cmd == $series) return 2;
        if (cmd == $samples) return 365;
        if (cmd == $key) return 1704110400000.0 + idx * 86400000.0;
        if (cmd == $value) return 12 + 6 * series + (14 - 6 * series) * sys.sin(idx * (series + 1.0));
        return null;
    }
    vague towns(native graph, symbol cmd, int series, int idx, real newVal) {
        if (cmd == $series) return 1;
        if (cmd == $samples) return 6;
        if (cmd == $key) return idx * 13 + 10;
        if (cmd == $value) return 20 + idx * 37 % 60;
        if (cmd == $bubble) return list(idx == 0 ? 0 : 4 + idx, idx % 2 == 0 ? "#2b6cdb" : "#e8710a");
        if (cmd == $label) return list("Town " + idx, idx);
        if (cmd == $bubbles) return [[$title=>"Coast", $color=>"#2b6cdb"], 7, [$title=>"Inland", $color=>"#e8710a"]];
        return null;
    }

    <App app><Frame frame title="Graphs" width=1270 height=890><Panel><Layout.grid rows=3 cols=3 hGap=6 vGap=6/>
        <Graph.line line title="Orders" data=[[3, 18, 12, 37, 25], [10, 8, 15, 20, 31], [22, 25, 9]] style={three}
                    bands={marks} grid=true xTitle="Week" yTitle="Count"/>
        <Graph.bar bar title="Profit" data=[[4, -5, 10, 7], [2, -3, 6, -1], [-2, 1, 3, 9]] style={three} grid=true
                   legendLay=$southWide yFormat="$0" xFormat="0"/>
        <Graph.stack stack title="Turnover" model=months style={labelled} legendLay=$south xFormat="0" yFormat="0"/>
        <Graph.bar east title="Sales and margin" model=months style={mixed} xFormat="0" yFormat="$0" yEastFormat="0%"
                   minValue=0 yTitle="Sales" yEastTitle="Margin" xTitle="Month" legendLay=$southWide grid=true/>
        <Graph.line dates title="Temperature" model=year xFormat="d MMM yyyy" yFormat="0" legend=false grid=true
                    style=[[$color=>"#2b6cdb", $weight=>2], [$color=>"#d93636", $weight=>1]] xTitle="Day"/>
        <Graph.bubble bubble title="Towns" model=towns pad=true grid=true xFormat="0" yFormat="0"
                      style=[[$weight=>0, $label=>true]]/>
        <Graph.line turned model=year xFormat="dd MMM" xOrientation=$vertical legend=false bgColor="#e4ebf5" grid=true/>
        <Graph.line padded title="Around zero" data=[[-0.3, 0.1, 0.45, -0.1]] minKey=-2 pad=true yEastTitle="Unused"
                    style=[[$title=>"Drift", $marker=>$circle]] border=$line/>
        <Graph.line empty title="Nothing"/>
    </Panel></Frame></App>)";

class XyGallery : public GraphTest, public testing::WithParamInterface<bool> {};

TEST_P(XyGallery, ShowsEveryKindAtAnySize)
{
    const QString name = GetParam() ? "xy-large-font" : "xy";
    // The font has to be chosen before the script builds its frame, so this comes ahead of
    // runObject().
    Gui::prepareBoot(GetParam(), false);
    runObject(GALLERY, "gui.run(app);");
    screenshot(name);
    // The largest value is 37, yet the axis is labelled up to 40. The second band has no title and
    // is named by its place, counted from 1.
    EXPECT_THAT(texts("line"), IsSupersetOf({"40.00", "Week", "Count", "North", "Target", "Band 2"}));
    // The east axis has its own format. 24 is the highest value of the second series, reached at
    // sample 3: 8 + 33 % 17 = 8 + 16.
    EXPECT_THAT(texts("east"), IsSupersetOf({"$0", "24%", "Margin"}));
    // The samples are a day apart from noon on, and just the end of the text is compared, so the
    // test does not depend on which day in July gets the label.
    EXPECT_THAT(texts("dates"),
                Contains(testing::Truly([](const QString& text) { return text.endsWith("Jul 2024"); })));
    // A label given as a list of two yields two texts, here the name and the number. Both legend
    // entries appear in spite of the 7 between them.
    EXPECT_THAT(texts("bubble"), IsSupersetOf({"Town 5", "5", "Coast", "Inland"}));
    // Without data the notice is the sole text; even the title "Nothing" is left out.
    EXPECT_EQ(texts("empty"), QStringList("No Graph Available"));

    set("frame", "width", "690");
    set("frame", "height", "480");
    screenshot(name + "-small");
    // After the frame has shrunk, the picture must have been drawn anew at the panel's size. A
    // third of the frame was about 420 wide and is now about 225, so a title still centred for the
    // old width would lie near 210, far beyond two thirds of the new one.
    EXPECT_EQ(panel("line")->drawing().size(), panel("line")->size());
    EXPECT_LT(titleLine("line").box.right(), panel("line")->width() * 2 / 3) << "the title is centred afresh";
}

// Bool() runs the gallery twice, with false for the normal font and true for the large one, and
// each run writes screenshots under its own name.
INSTANTIATE_TEST_SUITE_P(Fonts, XyGallery, testing::Bool());

} // namespace
} // namespace zun::test
