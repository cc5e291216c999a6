// All the containers together: how they look at both font sizes (set ZUNARI_SHOTS), and that they go away whole.

#include "gui/GuiTest.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/InnerWindow.h"

#include <QApplication>

namespace zun::test {
namespace {

// The parameter chooses the large fonts when true, and also the names of the screenshots.
class ContainerGalleryTest : public GuiTest, public testing::WithParamInterface<bool> {};

TEST_P(ContainerGalleryTest, Shows)
{
    // The font size has to be chosen before the form below is built.
    Gui::prepareBoot(GetParam(), false);
    addFile("mark.gif", encodeImage(makeCanvas(16, 16, QColor(0x3a, 0xa6, 0x6b)), ImageFormat::Gif));
    // Puts containers inside one another with titles, pictures, fills, borders and disabled parts,
    // so that one picture shows how they look together. The accordion opens at index 1, Addresses,
    // which holds a titled toggle panel.
    runObject(R"(
        void quiet(native source, symbol event) {}
        <App app><Frame title="Containers" width=760 height=560>
          <MenuBar bar>
            <Menu title="File"><MenuItem title="Open" image="mark.gif"/><MenuItem title="Save" enable=false/><Separator/>
              <MenuItem.tick title="Wrap" select=true/><MenuItem.radio title="Metric" select=true/>
              <MenuItem title="Delete" fgColor="#c00000"/><Menu title="Recent"/></Menu>
            <Menu title="Tools" image="mark.gif"/><Menu title="Help" enable=false/>
          </MenuBar>
          <Panel><Layout.border/>
          <ToolBar lay=$north><Button title="New" image="mark.gif"/><Button title="Save"/><Separator/>
            <Button.toggle title="Bold" select=true/><Option.tick title="Live"/><MenuItem title="Item"/></ToolBar>
          <Panel><Layout.grid cols=2 hGap=8 vGap=8/>
            <Pane.tabbed closable=true>
              <Tab title="Orders" image="mark.gif"><Panel><Layout.grid cols=2 hGap=4/>
                <Panel title="Delivery" link="Change" event=quiet/>
                <Panel title="Filled" fill=$($vertical, "#ffffff", "#b9d2f7")/></Panel></Tab>
              <Tab title="R&D"/><Tab title="Archive" enable=false><Panel/></Tab>
            </Pane.tabbed>
            <Pane.accordion accordion>
              <Tab title="General"><Panel/></Tab>
              <Tab title="Addresses" image="mark.gif"><Panel><Panel.toggle title="Kind"><Layout.vertical gap=2/>
                <Option.radio title="Home" select=true/><Separator/><Option.radio title="Office"/></Panel.toggle></Panel></Tab>
              <Tab title="History"><Panel/></Tab>
            </Pane.accordion>
            <Pane.split divider=150 autoExpand=true>
              <Pane.scroll lay=$west><Panel width=400 height=600 fill=$($radial, "#ffffff", "#f0a81c")/></Pane.scroll>
              <Pane.split lay=$east weight=0.5><Panel lay=$north border=$etched/><Panel lay=$south border=$round/></Pane.split>
            </Pane.split>
            <Pane.tabbed align=$west><Tab title="Empty"/><Tab title="Second"/></Pane.tabbed>
          </Panel></Panel>
        </Frame></App>)",
              "accordion.select = 1; gui.run(app);");
    screenshot(GetParam() ? "containers-large" : "containers", topWindow());
    // The point lies near the left end of the bar, on the first menu, File, whose items show
    // ticks, a radio mark, a picture, a colour and a submenu.
    click(widget("bar"), QPoint(15, 10));
    ASSERT_TRUE(QApplication::activePopupWidget());
    screenshot(GetParam() ? "menu-large" : "menu", QApplication::activePopupWidget());
    // Closes the popup, so that it isn't left open when the test ends.
    press(Qt::Key_Escape);
}

using ContainerLifetimeTest = GuiTest;

TEST_F(ContainerLifetimeTest, ADroppedFormFreesEveryWidgetButThoseStillInUse)
{
    // The form is full of references back to itself: the timer and the worker hold this, the popup
    // and a tab hold root. cycle makes another such form, puts the outer form's kept widget into
    // it, takes it out again and then drops the new form.
    runObject(R"(
            <Panel root fill=$($radial, "#000000", "#ffffff") link="x"><Layout.card deck/>
              <Panel card><ToolBar><Separator/><Menu><MenuItem/></Menu></ToolBar><MenuBar><Menu/></MenuBar>
                <Menu.popup owner={root}><MenuItem.tick/></Menu.popup>
                <Pane.tabbed><Tab/><Tab action={root}><Pane.accordion><Tab><Pane.split>
                  <Pane.scroll inner lay=$west/>
                  <Panel.toggle lay=$east><Option.radio/></Panel.toggle>
                </Pane.split></Tab></Pane.accordion></Tab></Pane.tabbed></Panel></Panel>
            <Timer timer handy={this}/> <Worker worker publish={this}/>
            <Filler kept/>
            void hold(native part) { inner += part; }
            void cycle() { create().hold(kept); kept.parent = null; })");
    // The order matters: the collector has to find the dropped form first, then settle lets what
    // that sets off finish, and only then is the count worth comparing.
    const auto widgetsAfterCycle = [&] {
        call("cycle");
        Collector::collect();
        settle();
        return QApplication::allWidgets().size();
    };
    // The outer form is already built and counted here, so an equal number later means that every
    // widget of the dropped one has gone.
    const qsizetype before = QApplication::allWidgets().size();
    EXPECT_EQ(widgetsAfterCycle(), before);
    // A second cycle shows that kept can move into a new form again after the first was freed.
    EXPECT_EQ(widgetsAfterCycle(), before);
    // kept lives on without a parent; had it still belonged to the dropped form, it would have
    // gone with it.
    EXPECT_FALSE(widget("kept")->parentWidget());
}

// Whatever is put wherever, also from inside the events that this sets off, the worst outcome is a report.
TEST_F(ContainerLifetimeTest, SurvivesRandomRearranging)
{
    // The random numbers start from a fixed seed, so a failure can be repeated: seed 1 becomes 75,
    // and 75 % 22 = 9 makes the first tag a Tab. The modulus 65537 is prime, so seed never becomes
    // 0 and sticks there. Events call step again while depth is below 3, which allows three steps
    // inside one another. One number in nine is extreme: 2147483647, or minus 4294967295 from
    // that, -2147483648. Refused moves throw and are swallowed, and depth is lowered after the
    // catch, so it stays balanced.
    runForm("", R"(
        vector<symbol> kinds = [$Panel, $Panel, ${Panel.toggle}, ${Pane.scroll}, ${Pane.split}, ${Pane.tabbed},
            ${Pane.accordion}, $Tab, $Tab, $Tab, $ToolBar, $MenuBar, $Menu, $MenuItem, ${Menu.popup}, $Separator,
            ${Option.radio}, ${Area.text}, ${Layout.card}, ${Layout.gridBag}, ${Layout.vertical}, $Lay];
        vector<symbol> numbers = [$select, $width, $height, $divider, $vValue, $hMax, $vMin, $gap, $weight];
        vector<symbol> links = [$west, $south, $front, $top, $owner, $parent];
        vector<symbol> flags = [$enable, $visible, $horizontal, $closable, $focus];
        vector<native> pool = [];
        int seed = 1;
        int depth = 0;
        int pick(int count) { seed = seed * 75 % 65537; return seed % count; }
        native any() { return pool[pick(sys.length(pool))]; }
        native fresh() {
            native made = gui.create(kinds[pick(sys.length(kinds))], null, this);
            try { gui.set(made, $event, model.event); } catch (Exception e) {}
            return made;
        }
        <Panel model event=meddle/>
        void meddle(native source, symbol event) { if (depth < 3) step(); }
        void step() {
            depth++;
            int what = pick(14);
            native a = any();
            try {
                if (what < 6) a += any();
                else if (what == 6) a -= any();
                else if (what == 7) { if (pick(2) == 0) form += a; else form -= a; }
                else if (what == 8) gui.set(a, numbers[pick(9)], pick(9) == 0 ? 2147483647 - pick(2) * 4294967295 : pick(4));
                else if (what == 9) gui.set(a, links[pick(6)], any());
                else if (what == 10) gui.set(a, flags[pick(5)], pick(3) > 0);
                else if (what == 11) gui.maintain(a, true);
                else if (what == 12) gui.toHtml(a);
                else if (pick(6) == 0) pool[pick(40)] = fresh();
            } catch (Exception e) {}
            depth--;
        }
        void steps() { for (int i = 0; i < 40; i++) step(); })",
            "for (int i = 0; i < 40; i++) sys.append(pool, fresh());");
    // A form that failed to start would make the rounds below pass without testing anything.
    ASSERT_EQ(err(), "");
    // 150 rounds of 40 steps make 6000, besides those that events add. Collecting after each round
    // frees tags that were replaced in the pool while their old neighbours are still being moved
    // about.
    for (int round = 0; round < 150; ++round) {
        call("steps");
        Collector::collect();
    }
    // Refused steps leave no trace, so this shows that the run really got as far as writing a
    // container as HTML.
    EXPECT_TRUE(out().contains("<table>"));
    // Reports are an allowed outcome here, so they are fetched and not compared.
    errors();
}

// Bool gives false and true, so the gallery is shown once at each font size.
INSTANTIATE_TEST_SUITE_P(FontSizes, ContainerGalleryTest, testing::Bool());

} // namespace
} // namespace zun::test
