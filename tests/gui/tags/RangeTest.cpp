/*
 * Checks sliders and progress bars under script, keyboard and mouse: how values are clamped and
 * snapped, when the action runs, and what is drawn. The action prints, so out() shows how often it
 * ran as well as the value it saw.
 */
#include "gui/GuiTest.h"

#include "platform/window/Theme.h"

#include <QTest>
#include <QToolTip>

namespace zun::test {
namespace {

using testing::ElementsAre;
using RangeTest = GuiTest;

// Setting 20 again is no change and prints nothing, and 99 is clamped to 50. After the action is
// set to null the drag still moves the value, but out() adds nothing to "10".
TEST_F(RangeTest, ASliderRunsItsLatestActionOnEachMove)
{
    runForm(R"(<Slider s min=10 max=50 value=20 action={sys.println("first ", s.value)}/>)");
    set("s", "value", "20");
    set("s", "value", "99");
    set("s", "focus", "true");
    press(Qt::Key_Left);
    EXPECT_EQ(out(), "first 50\nfirst 49\n");
    EXPECT_EQ(report("s"), "49");
    set("s", "action", "null");
    drag(widget("s"), {widget("s")->width() - 10, 8}, {0, 8});
    EXPECT_EQ(get("s", "value") + out(), "10");

    set("s", "orientation", "$vertical");
    set("s", "orientation", "$diagonal");
    EXPECT_THAT(errors(), ElementsAre("invalid orientation: diagonal"));
    EXPECT_EQ(get("s", "orientation"), "$vertical");
    EXPECT_GT(widget("s")->height(), widget("s")->width());
}

// The spacing is 20 and counts from the minimum: 43 is 3 + 2 * 20, and the next step is 63. End
// reaches 200 although it is off that grid, and a value set by script, 70, is not snapped.
TEST_F(RangeTest, AScaleSnapsTheUsersMovesToTheSpacingThatMaxChose)
{
    runForm("<Slider s title=null max=200 min=3 width=416/>");
    QWidget* slider = widget("s");
    // Press and release are separate steps because the tooltip is read in the middle of the drag.
    QTest::mousePress(slider, Qt::LeftButton, {}, {8, 8});
    QTest::mouseMove(slider, {100, 8});
    EXPECT_EQ(get("s", "value"), "43");
    EXPECT_EQ(QToolTip::text(), "43");
    QTest::mouseRelease(slider, Qt::LeftButton, {}, {100, 8});
    set("s", "focus", "true");
    press(Qt::Key_Right);
    EXPECT_EQ(get("s", "value"), "63");
    press(Qt::Key_End);
    EXPECT_EQ(get("s", "value"), "200");
    set("s", "value", "70");
    EXPECT_EQ(get("s", "value"), "70");

    set("s", "max", "2147483647");
    set("s", "min", "-2147483647");
    press(Qt::Key_Home);
    set("s", "max", "-2147483640");
    set("s", "max", "2147483647");
    screenshot("slider-extremes", slider);
}

// The value set while the bar is indefinite is kept and drawn afterwards, and setting 5 twice runs
// the action once. The 11 is clamped to 10.
TEST_F(RangeTest, ABarKeepsItsStateWhileItIsIndefinite)
{
    runForm(R"(<ProgressBar b title="%p of %m" max=10 action={sys.println(b.value)}/>)");
    const auto isFilledAt = [&](int x) { return colourAt(widget("b"), QPoint(x, 2)) == Theme::ACCENT; };
    EXPECT_EQ(get("b", "value") + get("b", "title"), "0%p of %m");
    set("b", "indefinite", "true");
    set("b", "value", "5");
    set("b", "value", "5");
    set("b", "indefinite", "false");
    EXPECT_TRUE(isFilledAt(70));
    EXPECT_FALSE(isFilledAt(90));
    set("b", "value", "11");
    EXPECT_EQ(out(), "5\n10\n");
    EXPECT_EQ(report("b"), "");
}

} // namespace
} // namespace zun::test
