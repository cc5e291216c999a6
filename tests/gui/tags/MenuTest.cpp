/*
 * Opens menus with real clicks and keys and checks which items are enabled, what they run and what
 * they leave behind. Most tests open a menu, look it up as the application's active popup and then
 * choose an item by its number, so a menu has to be open before its items are read. The last tests
 * turn to tool bars and to the messages for parts that do not belong where they are put.
 */
#include "gui/GuiTest.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolButton>

namespace zun::test {
namespace {

using testing::ElementsAre;

class MenuTest : public GuiTest {
protected:
    // The save button is there as a witness: its enabled state depends on locked and changes only
    // when the form is maintained. Both texts go in with one arg() call, so a percent sign and
    // digit in the members is not taken for the place of the items.
    void runMenus(const QString& items, const QString& members = {}, const QString& statements = {})
    {
        runObject(QString(R"(%1 <App app><Frame width=400 height=300>
                               <MenuBar bar><Menu file title="File">%2</Menu></MenuBar>
                               <Panel><Button save title="Save" enable={!locked}/></Panel>
                             </Frame></App> boolean locked = false;)")
                      .arg(members, items),
                  "gui.run(app);" + statements);
    }

    // Null when no popup is open, and also when the popup is something other than a menu.
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    void openFile()
    {
        auto* bar = widget<QMenuBar>("bar");
        click(bar, bar->actionGeometry(bar->actions().first()).center());
    }

    // Separators count in the index. The assertion leaves this method alone, not the test that
    // called it.
    static void choose(int index)
    {
        QMenu* menu = openMenu();
        ASSERT_TRUE(menu);
        const QPoint place = menu->actionGeometry(menu->actions().at(index)).center();
        hover(menu, place);
        click(menu, place);
    }

    // One mark for each entry, in order: | for a separator, # for enabled, - for disabled. A menu
    // must be open, as the pointer is used unchecked.
    static QString enabledItems()
    {
        QString marks;
        for (const QAction* action : openMenu()->actions())
            marks += action->isSeparator() ? '|' : action->isEnabled() ? '#' : '-';
        return marks;
    }
};

TEST_F(MenuTest, ItemsAreEnabledAsTheMenuOpensAndRunNoMaintainPass)
{
    runMenus(R"(<MenuItem title="Lock" enable={!locked} action={locked = true}/><Separator/>
                <MenuItem title="Never" enable=null/><MenuItem title="Always"/>)");
    openFile();
    // A null enable counts as disabled, a missing one as enabled.
    EXPECT_EQ(enabledItems(), "#|-#");
    choose(0);
    EXPECT_FALSE(openMenu());
    // locked is true by now, so a maintain pass would have disabled the button.
    EXPECT_EQ(get("save", "enable"), "true");
    openFile();
    EXPECT_EQ(enabledItems(), "-|-#");
    press(Qt::Key_Escape);
}

TEST_F(MenuTest, TickAndRadioItemsKeepTheirOwnState)
{
    runMenus(R"(<MenuItem.radio a title="A" select=true event=onEvent/><MenuItem.radio b title="B" event=onEvent/>
                <Menu title="More"><MenuItem.tick c title="C" event=onEvent/></Menu>)",
             "void report() { gui.toHtml(bar); gui.toHtml(a); gui.toHtml(b); gui.toHtml(c); }");
    openFile();
    choose(1);
    openFile();
    // Choosing B leaves A ticked: radio items here do not switch each other off.
    EXPECT_TRUE(openMenu()->actions()[0]->isChecked() && openMenu()->actions()[1]->isChecked());
    // Up goes to the last item, the submenu, Right opens it and Return ticks its item.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Return})
        press(key);
    set("a", "select", "false");
    call("report");
    // Setting a from the script writes no event, and the bar itself adds nothing to the report.
    EXPECT_EQ(out(), "b select\nc select\n[ ] A[x] B[x] C");
}

TEST_F(MenuTest, AnItemMayTakeItsOwnMenuAway)
{
    // drop() runs as the action of an item in the very menu that it takes off the bar and forgets,
    // so the menu has to outlast its own click. The same item is declared apart, so the script
    // still holds it.
    runObject(R"(<App app><Frame width=400 height=300><MenuBar bar/></Frame></App>
                 native menu;
                 void fill() {
                     menu = gui.create($Menu, [$title => "Once"], this);
                     menu += gui.create(${MenuItem.tick}, [$title => "Go"], this);
                     menu += item;
                     bar += menu;
                 }
                 void drop() { bar -= menu; menu = null; gui.create($Panel); sys.print("dropped"); }
                 <MenuItem item title="Drop" action={drop()}/>)",
              "gui.run(app); fill();");
    openFile();
    choose(1);
    EXPECT_EQ(out(), "dropped");
    EXPECT_TRUE(widget<QMenuBar>("bar")->actions().isEmpty());
}

TEST_F(MenuTest, APopupOpensOnItsOwners)
{
    runForm(R"(<Panel a><Filler inside width=50 height=50/></Panel><Button b title="B"/><Button other title="C"/>
               <Menu.popup popup title="x"><MenuItem title="Who" action={sys.print(popup.invoker == b)}/>
                 <MenuItem title="Only b" enable={popup.invoker == b}/></Menu.popup>)",
            {}, "popup.owner = vector(a, b); sys.print(sys.length(popup.owner), popup.invoker, popup.title);");
    EXPECT_EQ(out(), "2nulltrue");
    // A right click on a component that is no owner opens nothing, nor does a left click on one
    // inside an owner.
    click(widget("other"), {}, Qt::RightButton);
    click(widget("inside"));
    EXPECT_FALSE(openMenu());
    // The filler is no owner itself, but lies in panel a, which then is the invoker, so the item
    // meant for b is disabled.
    for (const auto& [id, enabled] : {std::pair("inside", "#-"), std::pair("b", "##")}) {
        click(widget(id), {}, Qt::RightButton);
        ASSERT_TRUE(openMenu());
        EXPECT_EQ(enabledItems(), enabled);
        choose(0);
    }
    EXPECT_EQ(out(), "falsetrue");
}

TEST_F(MenuTest, APopupLivesAsLongAsItsOwner)
{
    runForm(R"(<Button b title="B"/>)", R"(void offer(native owner) {
            native popup = gui.create($Menu_popup);
            popup += gui.create($MenuItem);
            gui.set(popup, $owner, owner);
        }
        void offerToPassing() { offer(gui.create($Button)); })",
            "offer(b);");
    // Garbage left from building the form is collected first, or the count taken here would be too
    // high to compare with.
    Collector::collect();
    const size_t holders = Collector::holderCount();
    call("offerToPassing");
    Collector::collect();
    // The button and its popup refer to each other and to nothing that lives, so both must go. The
    // popup of b is held by its owner alone and still opens.
    EXPECT_EQ(Collector::holderCount(), holders);
    click(widget("b"), {}, Qt::RightButton);
    EXPECT_TRUE(openMenu());
}

TEST_F(MenuTest, ACrowdedBarOffersItsOtherMenusWithoutWaiting)
{
    runForm(R"(<MenuBar bar width=60 height=24><Menu title="First of two"/><Menu title="Second of two"/></MenuBar>)");
    // At a width of 60 the second menu does not fit and moves behind the bar's extension button.
    // The click has to return while that menu is open, or the checks below could not look at it.
    click(widget<QToolButton>("bar"));
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().last()->text(), "Second of two");
    press(Qt::Key_Escape);
}

TEST_F(MenuTest, AScrollBarHasNoMenuOfItsOwn)
{
    runForm(R"(<Area.text area rows=4 value="1\n2\n3\n4\n5\n6\n7\n8"/>)");
    // Eight lines in four rows make the scroll bar appear. Qt would give it a context menu by
    // default.
    click(widget<QAbstractScrollArea>("area")->verticalScrollBar(), {}, Qt::RightButton);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuTest, AVerticalToolBarAlignsItsButtonsLeft)
{
    runForm(R"(<ToolBar bar orientation=$vertical><Button a title="A"/><Separator/><Button b title="Long" align=$east/>
                 <MenuItem c title="Item" action={sys.print("item")}/></ToolBar><Separator line/>)",
            {}, "gui.toHtml(form); sys.print(a.align, b.align, bar.floatable, line.orientation, c.mnemonic);");
    click(widget("c"));
    // The item's own print comes last, as the click follows the statements.
    EXPECT_EQ(out(), "&nbsp;<br>\n$west$eastfalse$horizontaltrueitem");
    // One below the other the buttons share a width; side by side, after the change, they share a
    // y.
    EXPECT_EQ(get("a", "width"), get("b", "width"));
    set("bar", "orientation", "$horizontal");
    EXPECT_EQ(get("a", "y"), get("b", "y"));
}

TEST_F(MenuTest, WrongPartsAndValuesAreReported)
{
    runObject(R"(<MenuBar bar><Menu.popup/></MenuBar> <Menu outer><Menu inner/><Filler/></Menu> <Separator line/>
                 <ToolBar tools orientation=$oblique><Layout.flow flow/><Filler/></ToolBar> <Menu.popup popup owner=bar/>)",
              "outer -= line; inner += outer; tools -= line; tools -= flow; popup.invoker = bar;");
    // The first five messages come from building the markup, the other five from the statements in
    // their order. Adding outer to inner would close a circle, since outer already holds inner.
    EXPECT_THAT(errors(),
                ElementsAre("menu expected: [@@GuiMenu_popup ]", "menu item or separator expected: [@@GuiFiller ]",
                            "invalid orientation: oblique", "button or separator expected: [@@GuiFiller ]",
                            "owner must be a component or vector of components: bar", "can't remove menu separator",
                            "a component can't be placed inside itself: [@@GuiMenu ]", "can't remove toolbar separator",
                            "can't remove toolbar layout", "'invoker' property is not setable (use 'owner' instead)"));
}

} // namespace
} // namespace zun::test
