/*
 * Checks what a panel paints, which cursor it shows, which events it fires, how it sizes fillers,
 * and how a toggle panel turns its buttons into one value. The tests build panels from markup, act
 * on them by script or mouse, and then look at pixels, geometry, attributes or text. Both out()
 * and the override cursor carry over from step to step within a test, so the sequence of actions
 * and reads is part of what is checked.
 */
#include "gui/GuiTest.h"

#include <QApplication>
#include <QLabel>

namespace zun::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using PanelTest = GuiTest;

// Reads the cursor that overrides the others for the whole application; Qt returns null while
// there is none, which becomes nullopt here.
std::optional<Qt::CursorShape> shownCursor()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

TEST_F(PanelTest, FillPaintsAnOpaqueGradientWhereverThePanelIs)
{
    // The first colour has an alpha of only 0x10, yet the left edge must be almost pure red. The
    // filler moves the panel 90 pixels away from the form's edge, so a gradient laid out in form
    // coordinates would miss the expected values.
    runForm(R"(<Filler width=90/><Panel p width=200 height=100 fill=$($horizontal, "#10ff0000", "#0000ff")/>)");
    const auto redAt = [&](int x, int y) { return colourAt(widget("p"), QPoint(x, y)).red(); };
    // The two points lie at opposite heights as well as opposite sides, so only a gradient that
    // runs from left to right satisfies both.
    EXPECT_GT(redAt(0, 99), 250);
    EXPECT_LT(redAt(199, 0), 5);
    set("p", "fill", R"($($vertical, "#ff0000", "#0000ff"))");
    EXPECT_GT(redAt(199, 0), 250);
    EXPECT_LT(redAt(0, 99), 5);
    set("p", "fill", R"($($radial, "#ff0000", "#0000ff"))");
    EXPECT_GT(redAt(100, 50), 245);
    // The radial gradient is stretched to the panel: 50 of 100 pixels to the side and 25 of 50
    // pixels up are both halfway out, and so equally red.
    EXPECT_NEAR(redAt(50, 50), redAt(100, 25), 5);
    for (const char* nothing : {R"($($spiral, "#ff0000", "#0000ff"))", R"($($vertical, "#ff0000"))", "null"}) {
        set("p", "fill", nothing);
        EXPECT_EQ(colourAt(widget("p")), colourAt(widget("form"))) << nothing;
    }
}

TEST_F(PanelTest, ABadFillColourIsReportedOnce)
{
    runForm(R"(<Panel p width=20 height=20 fill=$($vertical, "00ff00", "#00ff00")/>)");
    EXPECT_THAT(errors(), ElementsAre(testing::ResultOf([](auto& text) { return text.toStdString(); },
                                                        StartsWith("invalid color: 00ff00"))));
    EXPECT_EQ(colourAt(widget("p")), Qt::green);
}

TEST_F(PanelTest, TheLinkLiesInTheCornerAndFires)
{
    runForm(R"(<Filler width=90/><Panel p title="Notes" link="more" event=onEvent width=200 height=80/>
               <Panel silent link="more" width=100 height=80/>)");
    EXPECT_EQ(out(), "p resize\n");
    auto* link = widget<QLabel>("p");
    // QRect::right() is the last column inside, so 195 in a panel 200 wide leaves four columns
    // free. At a width of 300 the same margin gives 295.
    EXPECT_EQ(link->geometry().topRight(), QPoint(195, 2));
    EXPECT_EQ(widget<QLabel>("silent")->text(), "");

    hover(link);
    EXPECT_EQ(shownCursor(), Qt::PointingHandCursor);
    click(link);
    click(widget("p"));
    EXPECT_EQ(out(), "p link\n");
    EXPECT_EQ(shownCursor(), std::nullopt);

    set("p", "width", "300");
    EXPECT_EQ(out(), "p resize\n");
    EXPECT_EQ(link->geometry().right(), 295);
}

TEST_F(PanelTest, AMembersCursorShowsWhileTheMouseIsOverIt)
{
    runForm("<Panel hand cursor=$hand><Filler inside width=40 height=40/></Panel><Filler plain width=40 height=40/>");
    hover(widget("plain"));
    EXPECT_EQ(shownCursor(), std::nullopt);
    hover(widget("inside"));
    EXPECT_EQ(shownCursor(), Qt::PointingHandCursor);
    hover(widget("form"));
    EXPECT_EQ(shownCursor(), std::nullopt);
}

TEST_F(PanelTest, OnlyARealChangeOfMembersFires)
{
    // Adding `a` again and removing b, which is not a member yet, fire nothing: a single add
    // stands before the 1. The two real changes after it fire one event each.
    runObject("<Panel p event=onEvent><Filler a/></Panel> <Filler b width=30/> <Timer t/> <Lay hollow/>",
              "p += a; p -= b; sys.println(1); p += b; p -= a;");
    EXPECT_EQ(out(), "p add\n1\np add\np remove\n");
    EXPECT_EQ(get("b", "width") + ' ' + get("b", "height"), "30 0");
}

TEST_F(PanelTest, AFillerIsStretchedOnlyWhereEveryMemberIs)
{
    runForm(R"(<Panel width=200><Layout.gridBag/><Lay fill=$horizontal><Filler rule height=2/></Lay></Panel>
               <Panel width=200><Layout.vertical/><Filler strut width=30 height=2/></Panel>)");
    EXPECT_EQ(widget("rule")->size(), QSize(200, 2));
    EXPECT_EQ(widget("strut")->size(), QSize(30, 2));
}

// Only the direct radio and toggle buttons count: `a` is 0, b is 1 and c is 2. The tick is passed
// over, and the wrapped radio keeps its own state, so it stays selected beside c.
TEST_F(PanelTest, ATogglePanelGroupsItsDirectButtons)
{
    runForm(R"(<Panel.toggle p><Option.radio a title="A"/><Option.tick tick/><Button.toggle b title="B"/>
                 <Lay><Option.radio wrapped/></Lay><Option.radio c title="C"/></Panel.toggle>)",
            "void drop() { p -= a; }");
    EXPECT_EQ(get("p", "select"), "null");
    for (const char* id : {"a", "c", "wrapped", "tick"})
        click(widget(id));
    set("p", "select", "5");
    // An index of 5 is out of range and leaves c selected.
    EXPECT_EQ(get("p", "select") + get("a", "select") + get("wrapped", "select"), "2falsetrue");
    set("p", "value", "1");
    call("drop");
    // Removing `a` moves b from 1 to 0, and the selection stays with the button, not with the
    // number.
    EXPECT_EQ(get("p", "select") + get("b", "select") + get("c", "select"), "0truefalse");
}

// A string panel is bound by the title of its selected button, an int panel by its index; the
// refused type real still works as an index. Values that fit no button, "unknown" and -1, leave
// the selection alone, while a record without the key clears it to null. The radio's own key never
// reaches the saved map.
TEST_F(PanelTest, ATogglePanelIsBoundAsOneValueAndNullClearsIt)
{
    runForm(R"(<Panel.toggle byText key=$t type=string><Option.radio title="A&B" key=$own/><Option.radio title="C"/>
               </Panel.toggle><Panel.toggle byIndex key=$i type=real><Option.radio/><Option.radio/></Panel.toggle>)",
            "void pass(map record) { map saved = map(); gui.bind(form, record); gui.save(form, saved); "
            "sys.println(saved); }",
            R"(pass([$t => "A&B", $i => 1]); pass([$t => "unknown", $i => -1]); pass([$other => 0]);)");
    EXPECT_THAT(errors(), ElementsAre("panel.toggle type must be either int or string: real"));
    EXPECT_EQ(out(), "[$i=>1, $t=>\"A&B\"]\n[$i=>1, $t=>\"A&B\"]\n[$i=>null, $t=>null]\n");
}

TEST_F(PanelTest, WrongPartsAreReported)
{
    runObject(
        "<Panel twice><Layout.flow/><Layout.grid/></Panel> <Panel p><Filler/><Layout.flow flow/><Lay/><Timer/></Panel>",
        "p -= flow;");
    EXPECT_THAT(errors(), ElementsAre("panel layout has already been set",
                                      "panel layout must appear before other panel components",
                                      "lay expects a component with content: [@@GuiLay ]",
                                      "invalid panel part: [@@GuiTimer ]", "can't remove panel layout"));
}

} // namespace
} // namespace zun::test
