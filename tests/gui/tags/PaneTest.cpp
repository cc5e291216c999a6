/*
 * Drives scroll panes and split panes by script, mouse and gesture, and compares attributes,
 * geometry, events and errors with fixed expectations. Apart from one test that builds a
 * ScrollPane directly, each starts from markup through runForm or runObject; set then changes a
 * tag, get reads it back, and widget gives the Qt object behind an id. Reading out() also empties
 * it, so an expected output covers just what was printed since the last read, and the order of the
 * reads matters.
 */
#include "gui/GuiTest.h"
#include "gui/pane/ScrollPane.h"

#include <QApplication>
#include <QGesture>
#include <QScrollBar>

namespace zun::test {
namespace {

using testing::ElementsAre;
using ScrollPaneTest = GuiTest;

TEST_F(ScrollPaneTest, ScrollsByMouseSwipeAndScript)
{
    runForm("<Pane.scroll pane width=227 height=127 event=onEvent><Panel view width=1000 height=500/></Pane.scroll>");
    out();
    EXPECT_EQ(get("pane", "hMax") + ' ' + get("pane", "vMax") + ' ' + get("pane", "vMin"), "1000 500 0");
    auto* pane = widget<ScrollPane>("pane");
    click(pane->verticalScrollBar(), QPoint(12, 90));
    EXPECT_EQ(get("pane", "vValue"), "20");
    set("pane", "hValue", "30");
    EXPECT_EQ(out(), "pane vScroll\npane hScroll\n");
    // An unscrolled view starts at (1, 1), so scrolling by 30 and 20 leaves it at (-29, -19).
    EXPECT_EQ(widget("view")->mapTo(pane, QPoint()), QPoint(-29, -19));

    // Qt counts swipe angles counter-clockwise from the right: 180 is left, 135 up and left, 315
    // down and right. The view follows the fingers, so left raises hValue by 100 (30 to 130), up
    // raises vValue by 50 (20 to 70), and 315 takes back what 135 did.
    const auto swipe = [&](double angle) {
        QSwipeGesture gesture;
        gesture.setSwipeAngle(angle);
        QGestureEvent event({&gesture});
        static_cast<QObject*>(pane)->event(&event);
        return get("pane", "hValue") + ' ' + get("pane", "vValue");
    };
    EXPECT_EQ(swipe(180), "130 20");
    EXPECT_EQ(swipe(135), "230 70");
    EXPECT_EQ(swipe(315), "130 20");

    out();
    set("pane", "vMax", "150");
    EXPECT_EQ(get("pane", "vMax"), "150");
    EXPECT_EQ(out(), "pane vScroll\n");
}

// A page that covers the whole range once moved the far end along with the minimum.
TEST_F(ScrollPaneTest, TheMinimumLeavesTheMaximumWhereItWas)
{
    // With h or v for %1 this gives hRange and vRange. The maximum is written first and read back
    // last, so a minimum that shifted it would show in the result.
    const QString writes = R"(string %1Range(int low, int high) {
                                  pane.%1Max = high;
                                  pane.%1Min = low;
                                  return pane.%1Min + ".." + pane.%1Max;
                              })";
    const QString members = writes.arg("h") + writes.arg("v");
    const auto expectRanges = [&] {
        for (const QString bar : {"h", "v"}) {
            const auto range = [&](int low, int high) {
                return call(bar + "Range", {IntNode::create(low), IntNode::create(high)});
            };
            EXPECT_EQ(range(10, 400), "10..400") << bar.toStdString();
            EXPECT_EQ(range(50, 450), "50..450") << bar.toStdString();
            // The calls build on each other. Here the maximum drops to 400 first, then the minimum
            // of 500 lies above it and pushes it up to 500.
            EXPECT_EQ(range(500, 400), "500..500") << bar.toStdString();
        }
    };
    const QString pane = "<Pane.scroll pane width=200 height=200><Filler view width=50 height=50/></Pane.scroll>";
    runObject(pane + members);
    expectRanges();
    runForm(pane, members);
    expectRanges();
}

// With horizontal=false the view is held to 296 of the pane's 300 pixels, though its filler wants
// 500. Its height stays free: a filler 400 high gives a vMax of 412.
TEST_F(ScrollPaneTest, AViewThatMustNotScrollStaysInsideAndCanStillGrow)
{
    runForm(R"(<Pane.scroll pane width=300 height=100 horizontal=false>
                 <Panel view border=$line><Filler f width=500 height=20/></Panel></Pane.scroll>)");
    EXPECT_EQ(get("view", "width"), "296");
    EXPECT_EQ(get("pane", "horizontal") + ' ' + get("pane", "vertical") + ' ' + get("pane", "border"),
              "false true $line");
    set("f", "height", "400");
    EXPECT_EQ(get("pane", "vMax"), "412");
    EXPECT_FALSE(widget<ScrollPane>("pane")->horizontalScrollBar()->isVisible());
}

// The pane shows b, the later of its two members. Removing b takes it out of what toHtml writes
// but not off the screen, and a stays hidden.
TEST_F(ScrollPaneTest, WhatShowsAndWhatIsAMemberCanDiffer)
{
    runForm("<Pane.scroll pane width=100 height=100><Filler a/><Filler b/></Pane.scroll>", "<Timer t/>",
            "gui.toHtml(pane); pane -= b; sys.print(1); gui.toHtml(pane); pane += t;");
    EXPECT_EQ(out(), "&nbsp;&nbsp;&nbsp;1&nbsp;");
    EXPECT_THAT(errors(), ElementsAre("component expected: [@@GuiTimer ]"));
    EXPECT_FALSE(widget("a")->isVisible());
    EXPECT_TRUE(widget("b")->isVisible());
}

TEST_F(ScrollPaneTest, AViewThatScrollsItselfLendsItsBars)
{
    ScrollPane pane;
    // Declared after the pane so that it is destroyed first: a Qt parent deletes the children it
    // still has, which must not happen to an object on the stack.
    QAbstractScrollArea view;
    int notices = 0;
    pane.setView(view);
    pane.show();
    pane.onScroll = [&](Qt::Orientation) { ++notices; };
    view.verticalScrollBar()->setRange(0, 1'000'000);
    pane.bar(Qt::Vertical).setValue(5000);
    settle();
    EXPECT_EQ(view.verticalScrollBar()->value(), 5000);
    EXPECT_EQ(view.size(), pane.viewport()->size());
    EXPECT_EQ(notices, 2);

    view.setParent(nullptr);
    // Without its view the pane answers with its own bar.
    EXPECT_EQ(&pane.bar(Qt::Vertical), pane.verticalScrollBar());
    EXPECT_NE(view.frameShape(), QFrame::NoFrame);
}

class SplitPaneTest : public GuiTest {
protected:
    // Relies on `a` starting at the left edge: the child one pixel past its width is the divider.
    // Folding moves the divider, so it is looked up anew for each click.
    QWidget* divider() const { return widget("split")->childAt(widget("a")->width() + 1, 1); }
};

TEST_F(SplitPaneTest, TheDividerFollowsScriptMouseAndWeight)
{
    runForm(R"(<Pane.split split width=407 height=100 divider=120.7 weight=0.25>
                 <Panel a lay=$west/><Panel b lay=$east/></Pane.split>)",
            {}, "sys.print(split.divider, split.weight);");
    EXPECT_EQ(out(), "1200.25");
    // The fraction of 120.7 is dropped and the divider is 7 pixels wide, so b starts at 127 and
    // gets 407 - 127 = 280.
    EXPECT_EQ(widget("b")->geometry(), QRect(127, 0, 280, 100));
    drag(widget("split"), {123, 50}, {203, 60});
    EXPECT_EQ(get("split", "divider"), "200");
    set("split", "width", "507");
    // The drag by 80 pixels took the divider from 120 to 200. Of the 100 pixels added to the pane,
    // `a` gets the share that weight names: 200 + 100 * 0.25 = 225.
    EXPECT_EQ(get("a", "width"), "225");
    set("split", "divider", "\"far\"");
    EXPECT_THAT(errors(), ElementsAre("integer or real expected: \"far\""));

    set("split", "autoExpand", "true");
    const QString unfolded = get("a", "width");
    click(divider(), QPoint(5, 9));
    EXPECT_EQ(get("a", "width"), "0");
    // The same spot first undoes the fold of `a` and, once nothing is folded, folds b.
    click(divider(), QPoint(5, 27));
    EXPECT_EQ(get("a", "width"), unfolded);
    click(divider(), QPoint(5, 27));
    EXPECT_EQ(get("b", "width"), "0");
}

// north and west are one slot: b set as north replaces `a` and is read back as west too. A part
// without lay fills no slot, so east is null. Assigning null to north leaves b on show over the
// full width.
TEST_F(SplitPaneTest, SidesShareTwoSlots)
{
    runForm("<Pane.split split width=100 height=100><Filler a lay=$west/><Filler unplaced/></Pane.split>", "<Panel b/>",
            R"(gui.toHtml(split); sys.print((split.north = b) == b, split.west == b, split.east);
               split.north = null; gui.toHtml(split);)");
    EXPECT_EQ(out(), "\n<table><tr>\t<td valign=top id=field>&nbsp;</td>\n</tr></table>\ntruetruenull\n<table>\n"
                     "\t<tr><td valign=top id=field>&nbsp;</td></tr>\n\t<tr><td valign=top></td></tr>\n</table>\n");
    EXPECT_FALSE(widget("a")->isVisible() || widget("unplaced")->isVisible());
    EXPECT_TRUE(widget("b")->isVisible());
    EXPECT_EQ(get("b", "width"), "100");
}

TEST_F(SplitPaneTest, WrongPartsAreReported)
{
    runObject("<Pane.split split><Layout.flow/><Timer/><Filler lay=$center/><Filler a lay=$south/></Pane.split>",
              "split -= a; gui.set(split, $east, 3); split.west = split;");
    EXPECT_THAT(
        errors(),
        ElementsAre("redundant layout for split pane",
                    "invalid SplitPane component lay value: center ($north, $south, $east, or $west expected)",
                    "'lay' property ($north, $south, $east, or $west) required for a compponent inside a SplitPane",
                    "can't remove split-pane part", "GUI component expected: 3",
                    "a component can't be placed inside itself: [@@GuiPane_split ]"));
}

} // namespace
} // namespace zun::test
