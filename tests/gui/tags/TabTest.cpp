/*
 * Drives tab panes in a built form through clicks and script calls, then compares the script's
 * printed output, the properties and the visible panels with literal text. A fixture builds a pane
 * of three tabs in either kind, tabbed or accordion, with script methods to disable, drop and
 * report them. Reading the output also empties it, so each comparison covers what was printed
 * since the last read, and a bare read throws away what came before.
 */
#include "gui/GuiTest.h"
#include "platform/image/ImageCodec.h"

#include <QLabel>
#include <QTabBar>

namespace zun::test {
namespace {

using testing::ElementsAre;

class TabTest : public GuiTest {
protected:
    // Three tabs t0 to t2 around the panels p0 to p2; each is enabled while its bit of `off` is clear.
    void runPane(const QString& kind, const QString& props, const QString& members = {})
    {
        QString tabs;
        // The script has no bit test here, so dividing by 1, 2 or 4 and taking the remainder by 2
        // picks out a bit. With off = 2, t1 gives 2 / 2 % 2 = 1 and is disabled, while t0 gives 2
        // / 1 % 2 = 0 and stays enabled.
        for (const int i : {0, 1, 2})
            tabs += QString(R"(<Tab t%1 title="R&D %1" event=onEvent action={sys.println("action %1")}
                                    enable={off / %2 % 2 == 0}><Panel p%1/></Tab>)")
                        .arg(i)
                        .arg(1 << i);
        runForm(QString("<Pane.%1 pane width=400 height=200 %2>%3</Pane.%1>").arg(kind, props, tabs),
                "int off = 0; void disable(int bits) { off = bits; gui.maintain(pane); }"
                "void drop(int i) { pane -= i == 0 ? t0 : i == 1 ? t1 : t2; } void report() { gui.toHtml(pane); }"
                    + members);
        // Drops whatever building the pane printed, so that a test sees its own events alone.
        out();
    }

    QTabBar* bar() const { return widget<QTabBar>("pane"); }
    void clickTab(int index) const { click(bar(), bar()->tabRect(index).center()); }
    // A button takes a single ampersand as the mark of a shortcut, so the title R&D 1 stands in
    // its text with the ampersand doubled.
    QAbstractButton* header(int index) const { return buttonOf(widget("pane"), QString("R&&D %1").arg(index)); }
    void with(const QString& method, int number) { call(method, {IntNode::create(number)}); }

    // Joins the ids of all visible panels, so a second panel left open would show up as p0p1 and
    // fail the comparison.
    QString showing() const
    {
        QString names;
        for (const char* id : {"p0", "p1", "p2"})
            names += widget(id)->isVisible() ? id : "";
        return names;
    }
};

TEST_F(TabTest, SelectingFiresAndThenRunsTheAction)
{
    runPane("tabbed", "event=onEvent", "void front() { pane.front = t0; sys.println(pane.front == t0); }");
    EXPECT_EQ(get("pane", "count") + get("pane", "select") + showing(), "30p0");
    clickTab(1);
    EXPECT_EQ(out(), "pane select\naction 1\n");
    EXPECT_EQ(showing(), "p1");

    for (const char* index : {"2", "2", "3", "-1"})
        set("pane", "select", index);
    // The assignment fires before it returns, so the event and the action precede the printed
    // true. Of the four indexes set before, the repeated 2 and the out-of-range 3 and -1 printed
    // nothing.
    call("front");
    EXPECT_EQ(out(), "pane select\naction 2\npane select\naction 0\ntrue\n");
}

TEST_F(TabTest, ADisabledTabHandsTheSelectionToTheFirstEnabledOne)
{
    runPane("tabbed", "event=onEvent");
    with("disable", 0b010);
    clickTab(1);
    EXPECT_EQ(showing() + get("p1", "enable") + out(), "p0false");
    // With t0 and t1 off, t2 is the first enabled tab and takes over with event and action. Once
    // all three are off there is nowhere to go, so p2 stays without an event.
    with("disable", 0b011);
    EXPECT_EQ(out(), "pane select\naction 2\n");
    with("disable", 0b111);
    EXPECT_EQ(showing() + out(), "p2");
    EXPECT_EQ(bar()->currentIndex(), 2);
    with("disable", 0b100);
    EXPECT_EQ(showing() + get("p0", "enable"), "p0true");
}

// The close mark merely fires the event: two prints it and the count stays 3. The handler onClose
// removes its tab twice and adds one that is already there, and neither repetition may change the
// count.
TEST_F(TabTest, ACloseMarkReachesItsOwnTabWhichMayRemoveItself)
{
    runForm(R"(<Pane.tabbed pane width=400 height=200 closable=true event=onEvent>
                 <Tab empty title="Empty" enable=false event=onClose/>
                 <Tab one title="One" event=onClose><Panel p1/></Tab>
                 <Tab two title="Two" event=onEvent><Panel p2/></Tab></Pane.tabbed>)",
            "void onClose(native tab, symbol event) { pane -= tab; pane -= tab; pane += two; }");
    const auto close = [&](int index) { click(bar()->tabButton(index, QTabBar::RightSide)); };
    EXPECT_EQ(widget<QLabel>("pane")->text(), "Tab content not defined.");
    out();
    close(2);
    EXPECT_EQ(out() + get("pane", "count"), "two close\n3");
    close(0);
    EXPECT_EQ(out() + bar()->tabText(0), "pane select\nOne");
    EXPECT_TRUE(widget("p1")->isVisible());
    set("pane", "select", "1");
    out();
    // Removing the tab before the selected one moves the index from 1 to 0, but the same tab stays
    // selected, so no event is printed.
    close(0);
    EXPECT_EQ(out() + get("pane", "select") + get("pane", "count"), "01");
    EXPECT_TRUE(widget("p2")->isVisible());
}

TEST_F(TabTest, LabelsFollowTheirTabAndTheLastPictureWins)
{
    addFile("small.png", encodeImage(makeCanvas(8, 8, Qt::red), ImageFormat::Png));
    addFile("large.gif", encodeImage(makeCanvas(24, 24, Qt::red), ImageFormat::Gif));
    runPane("tabbed", "align=$east", R"(void change() {
        t1.title = "New"; t1.tooltip = "Tip"; t1.image = "small.png"; t1.image = "large.gif"; })");
    call("change");
    EXPECT_EQ(bar()->tabText(1) + bar()->tabToolTip(1) + get("t0", "title") + get("t1", "image"),
              "NewTipR&D 0large.gif");
    EXPECT_EQ(bar()->iconSize(), QSize(24, 24));
    set("t1", "image", "null");
    EXPECT_TRUE(bar()->tabIcon(1).isNull());
    // The pane is 400 wide and QRect::right() is x + width - 1, so a bar that touches the east
    // edge ends at 399.
    EXPECT_EQ(bar()->geometry().right(), 399);
}

TEST_F(TabTest, WrongPropertiesAndPartsAreReported)
{
    runObject("<Pane.tabbed pane align=$center count=2><Filler f/><Tab><Tab/></Tab></Pane.tabbed>",
              "gui.set(pane, $front, 1); sys.print(pane.align);");
    // The rejected alignment leaves the pane at $north.
    EXPECT_EQ(out(), "$north");
    EXPECT_THAT(errors(), ElementsAre("invalid alignment: $center", "can't set 'count' property",
                                      "GUI tab expected: [@@GuiFiller ]", "invalid tab part: [@@GuiTab ]",
                                      "tab component expected: 1"));
}

TEST_F(TabTest, TabsAreHeadingsOfTheReport)
{
    runObject(R"(<Panel p title="Top"><Pane.tabbed><Tab title="A"><Panel title="In"/></Tab><Tab><Filler/></Tab>
                   <Tab title="B" report=false/></Pane.tabbed></Panel>)",
              "gui.toHtml(p);");
    // Headings go one level deeper per titled part: Top is 2, A is 3, In is 4. The untitled tab
    // adds its content without a heading, and the one with report=false adds nothing.
    EXPECT_EQ(out(), "<h2>Top</h2>\n<h3>A</h3>\n<h4>In</h4>\n&nbsp;");
}

TEST_F(TabTest, AnAccordionOpensOneTabBetweenItsHeaders)
{
    runPane("accordion", "event=onEvent report=false");
    const auto top = [&](QWidget* part) { return part->mapTo(widget("pane"), QPoint()).y(); };
    const int height = header(0)->height();
    // The headers before and including the open tab stack from the top and the rest from the
    // bottom, which leaves the panel 200 - 3 * height.
    EXPECT_THAT(QList({top(header(0)), top(widget("p0")), top(header(1)), top(header(2))}),
                ElementsAre(0, height, 200 - 2 * height, 200 - height));
    click(header(2));
    click(header(2));
    EXPECT_EQ(out(), "pane select\naction 2\npane select\naction 2\n");
    EXPECT_EQ(top(widget("p2")), 3 * height);

    // Anything that names no tab is passed over in silence, a value that is no number too.
    for (const char* index : {"1", "3", "-1", "4294967296", "-0.5", "null", "$two", "\"0\"", "true"})
        set("pane", "select", index);
    call("report");
    // The output holds the heading alone, so selecting by property fires nothing in an accordion,
    // unlike a click. Cut to 32 bits, 4294967296 would become 0, as would -0.5 cut to an integer,
    // and p0 would open.
    EXPECT_EQ(showing() + out(), "p1<h2>R&D 1</h2>\n");

    with("disable", 0b010);
    // Unlike in the tabbed pane, a disabled tab stays open here and its header stays enabled.
    EXPECT_EQ(showing() + get("p1", "enable"), "p1false");
    EXPECT_TRUE(header(1)->isEnabled());
}

TEST_F(TabTest, AnAccordionOpensItsFirstTabWhileTheMarkupNamesNone)
{
    runPane("accordion", "select={pick}", "int pick;");
    EXPECT_EQ(get("pane", "select") + showing(), "0p0");
}

TEST_F(TabTest, AnAccordionKeepsItsIndexWhileThatNamesATab)
{
    runPane("accordion", "event=onEvent");
    set("pane", "select", "1");
    // Index 1 names t2 once t0 is gone, so p2 opens. Dropping t2 leaves index 1 without a tab and
    // it falls back to 0; dropping it again changes nothing.
    with("drop", 0);
    EXPECT_EQ(get("pane", "select") + showing(), "1p2");
    with("drop", 2);
    with("drop", 2);
    EXPECT_EQ(get("pane", "select") + showing(), "0p1");
    with("drop", 1);
    call("report");
    EXPECT_EQ(get("pane", "select") + get("pane", "count") + showing() + out(), "00");
}

} // namespace
} // namespace zun::test
