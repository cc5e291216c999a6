// Events, the maintain pass, records, reports and lifetimes: what the base classes do for every tag.

#include "gui/GuiTest.h"

#include "gui/tags/TagTable.h"
#include "io/Files.h"

#include <QLineEdit>

namespace zun::test {
namespace {

using testing::ElementsAre;

// The least that a tag with a value is.
class GuiProbe final : public GuiComp {
public:
    Value getValue() override { return m_value; }
    void setValue(Location, const Value& value) override { m_value = value; }

private:
    // Pressing Return in the line edit is the one event of this tag, and tests raise it with real
    // clicks and key presses.
    void init(Env&) override
    {
        listen(&own(new QLineEdit), &QLineEdit::returnPressed, [this] { fireEvent(Globals::KEY); });
    }
    bool holdsTypedText() const override { return true; }

    // Kept apart from the line edit: typing does not change the value, and setting the value does
    // not show in the edit. It is null until it is set.
    Value m_value = NullNode::self;
};

class Components : public GuiTest {
protected:
    // The cast relies on the installed service being a TagTable. Scripts can write the tag as
    // Probe from here on.
    Components() { static_cast<TagTable*>(Service<ComponentClasses>::get())->add<GuiProbe>("Probe"); }

    // The ids of those among the tags for which the property is true.
    QString having(const QString& property, const QStringList& ids)
    {
        // The result keeps the order of the ids passed in, so expectations must list them in that
        // order.
        QStringList found;
        std::ranges::copy_if(ids, std::back_inserter(found), [&](auto& id) { return get(id, property) == "true"; });
        return found.join(' ');
    }

    static qsizetype livingWidgets()
    {
        // The collector runs before settle, so that work it leaves to the event loop is done
        // before the widgets are counted.
        Collector::collect();
        settle();
        return QApplication::allWidgets().size();
    }
};

TEST_F(Components, RulesAreRightAtTheFirstShowingAndFollowTheScript)
{
    runObject(R"(boolean on = false;
        <App app><Frame frame width=300 height=200><Panel direct visible={on}/><Panel form>
            <Probe ruled enable={on} visible={!on}/>
            <Panel off enable={on}><Probe inOff enable=true/></Panel>
            <Panel hidden visible={on}><Probe inHidden enable={on} visible={on}/></Panel>
            <Probe untouched enable=false/>
        </Panel></Frame></App>
        void flip() { on = !on; untouched.enable = null; gui.maintain(ruled); })",
              "gui.run(app);");
    const QStringList all{"direct", "ruled", "off", "inOff", "hidden", "inHidden", "untouched"};
    // inOff is not enabled although it says enable=true, because the panel around it is disabled.
    EXPECT_EQ(having("enable", all), "direct hidden");
    // inHidden counts as visible even though its own rule gives false at this point; it is the
    // panel around it that keeps it off the screen.
    EXPECT_EQ(having("visible", all), "ruled off inOff inHidden untouched");
    call("flip");
    // The script passed only ruled to gui.maintain, yet the other rules have followed as well.
    // Setting untouched.enable to null does not enable it again: it stays as it was.
    EXPECT_EQ(having("enable", all), "direct ruled off inOff hidden inHidden");
    EXPECT_EQ(having("visible", all), "direct off inOff hidden inHidden untouched");
    EXPECT_FALSE(widget("ruled")->isVisible());
    EXPECT_TRUE(widget("inHidden")->isVisible());
}

TEST_F(Components, AFailingRuleCountsAsFalseAndThePassGoesOn)
{
    runForm("<Probe a enable={fail()}/><Probe b enable={false}/>", R"(boolean fail() { throw new Exception("no"); })");
    // b starts out enabled like any Probe, so its absence here shows that the pass reached it
    // after a had thrown. The error is reported once.
    EXPECT_EQ(having("enable", {"a", "b"}), "");
    EXPECT_THAT(errors(), ElementsAre("no"));
}

// Each level lies in two panels of the level above, which makes 2^60 ways down.
TEST_F(Components, ThePassAndTheSearchesGoThroughASharedContainerOnce)
{
    // The counter in the rule of leaf tells how often a pass asks for it. Setting frame.enter
    // makes a search through the whole tower for a button that is not in it, which ends in null.
    runForm("", R"(int asked = 0; boolean on = true;
        <Panel core><Probe leaf enable={++asked > 0}/></Panel>
        <Panel last enable={on}/><Button apart/>
        void flip() { on = !on; asked = 0; gui.maintain(form); sys.print(asked, " ", leaf.enable, " "); })",
            R"(native level = core;
        for (int i = 0; i < 60; i++) {
            native above = gui.create($Panel);
            for (int k = 0; k < 2; k++) { native side = gui.create($Panel); side += level; above += side; }
            level = above;
        }
        form += level;
        frame.enter = apart;
        sys.print(frame.enter, " ");
        form += last;
        last += core;)");
    // Each flip prints 2: leaf is visited once through the tower and once through last. The first
    // flip turns last off and leaf with it, the second turns both on again.
    for (int i = 0; i < 2; ++i)
        call("flip");
    // The second visit, through the panel that shows it, is the one that counts.
    EXPECT_EQ(out(), "null 2 false 2 true ");
}

TEST_F(Components, BindAndSaveFollowTheKeysAndFireInOrder)
{
    // The panel apart has a null key, which keeps its contents out of the record, so secret stays
    // null although it shares the key $name. town has no event and therefore prints nothing.
    runObject(R"(<Panel form event=onEvent>
            <Probe name key=$name event=onEvent/>
            <Panel address key=$address event=onEvent><Probe town key=$town/></Panel>
            <Panel apart key=null event=onEvent><Probe secret key=$name/></Panel>
        </Panel>
        void fill() { gui.bind(form, [$name => "Ann", $address => [$town => "Leeds"]]); }
        void blank() { gui.bind(form, [$other => 1]); }
        map keep() { map record = map(); gui.save(form, record); return record; })");
    // Drops whatever was printed while the form was set up.
    out();
    call("fill");
    // Binding fires from the inside out, so a container hears of it once its contents are filled.
    // Saving, checked at the end, starts with the container.
    EXPECT_EQ(out(), "name bind\naddress bind\nform bind\n");
    EXPECT_EQ(get("secret", "value"), "null");
    call("blank");
    out();
    // The record given to blank had neither key. The plain field became null, but the sub-form was
    // left alone and still holds Leeds.
    EXPECT_EQ(call("keep"), R"([$address=>[$town=>Leeds], $name=>null])");
    EXPECT_EQ(out(), "form save\nname save\naddress save\n");
}

TEST_F(Components, IndexedSubFormsStandForTheElementsOfOneVector)
{
    run(R"(<zun> class Line { int amount; } class Order { vector<Line> lines; }
    class Form {
        <Panel form>
            <Panel a indexed=true key=$lines type=Line><Probe pa key=$amount value=1/></Panel>
            <Panel b indexed=true key=$lines type=Line><Probe pb key=$amount value=2/></Panel>
            <Panel c indexed=true key=$lines type=Line><Probe pc key=$amount value=3.5/></Panel>
        </Panel>
        void go() {
            Order order = new Order();
            gui.save(form, order);
            form -= b;
            for (Line line in order.lines) sys.print(line.amount);
            gui.bind(form, [$lines => [[$amount => 7]]]);
            sys.print(" ", pa.value, " ", pc.value);
        }
        static void main() { new Form().go(); }
    } </zun>)");
    // The first two digits are the amounts left in the order: removing b took its element out of
    // the saved vector, and 3.5 was stored in an int as 3. Then a takes the 7, while c finds no
    // second element and keeps 3.5.
    EXPECT_EQ(out(), "13 7 3.5");
}

TEST_F(Components, TheReportNestsHeadingsEscapesTypedTextAndReachesAFile)
{
    runObject(R"(<Panel form title="<i>Top</i>">
            <Probe value="a<b & c\nd"/><Probe/><Probe value=1234.5/>
            <Panel title="Inner"><Probe value=$x/></Panel>
            <Panel title="Left out" report=false><Probe/></Panel>
        </Panel>)",
              R"(gui.toHtml(form); gui.toHtml(form, sys.open("report.html", "w"));)");
    // Titles go in as markup, one heading level deeper for each panel, while the values of the
    // Probes are escaped and their line breaks become <br>. A Probe without a value is drawn as a
    // box, and a panel with report=false is left out with its contents.
    const QString report =
        "<h2><i>Top</i></h2>\na&lt;b &amp; c<br>d&nbsp;&#x25A1&nbsp;1,234.50&nbsp;<h3>Inner</h3>\nx&nbsp;";
    EXPECT_EQ(out(), report);
    EXPECT_EQ(QString(Files::read("report.html")), report);
}

TEST_F(Components, AMovedComponentKeepsItsStateAndNeverOpensAsAWindow)
{
    // field is made visible while it has no parent, both at the start and in the middle of move,
    // which for a bare Qt widget would open a window. The final removal names a panel that no
    // longer holds it and must change nothing.
    runForm("<Panel left/><Panel right/>", R"(<Probe field bgColor="#ffff00" width=90/><Probe hidden visible=false/>
        void move() { left -= field; field.visible = true; right += field; right += hidden; left -= field; })",
            "field.visible = true; left += field;");
    click(widget("field"));
    type("kept");
    call("move");
    EXPECT_EQ(widget("field")->parentWidget(), widget("right"));
    EXPECT_EQ(widget<QLineEdit>("field")->text(), "kept");
    EXPECT_EQ(get("field", "width"), "90");
    // The point lies 80 pixels in, so it also needs the width of 90 to have survived the move.
    EXPECT_EQ(colourAt(widget("field"), QPoint(80, 10)), Qt::yellow);
    EXPECT_FALSE(widget("hidden")->isVisible());
    // The frame is the one window that may be open.
    EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), &QWidget::isVisible), 1);
}

TEST_F(Components, FocusMovesByScript)
{
    runForm("<Probe a/><Probe b focus=true/><Probe c focusable=false/><Probe d/>");
    EXPECT_EQ(having("focus", {"form", "a", "b", "c", "d"}), "b");
    set("b", "focus", "false");
    // Giving up the focus passes it on to the next component that can take it; c is not focusable
    // and is skipped.
    EXPECT_EQ(having("focus", {"form", "a", "b", "c", "d"}), "d");
}

TEST_F(Components, AHandlerMayRemoveAndDropItsOwnComponent)
{
    // The new Probe is held by the panel alone once add has returned. After the handler removes
    // it, the running event must keep it alive until the handler ends, and the printed symbol
    // shows that it got that far.
    runForm("<Panel slot/>", R"(<Probe pattern event=onKey/>
        void onKey(native source, symbol event) {
            slot -= source;
            gui.create($Panel);
            sys.println(event);
        }
        void add() {
            native made = gui.create($Probe, null, this);
            gui.set(made, $event, gui.get(pattern, $event));
            slot += made;
        })");
    const qsizetype before = livingWidgets();
    call("add");
    // The new Probe has no id, so its line edit is looked up inside the panel.
    click(widget<QLineEdit>("slot"));
    press(Qt::Key_Return);
    EXPECT_EQ(out(), "$key\n");
    // Both the removed Probe and the panel created in the handler have to be gone.
    EXPECT_EQ(livingWidgets(), before);
}

TEST_F(Components, AJumpThatAnalysisRefusedEndsItsEventInSilence)
{
    runForm("<Probe jumping event=jump/>",
            R"(void jump(native source, symbol event) { sys.println("in"); break; sys.println("never"); })");
    // The refusal is reported when the script is loaded, and the class can still be used.
    EXPECT_THAT(errors(), ElementsAre(Like("...'break' appearing outside a loop or switch")));
    click(widget("jumping"));
    press(Qt::Key_Return);
    // The handler runs up to the break and stops there. Reaching it adds no second report, as the
    // next check shows.
    EXPECT_EQ(out(), "in\n");
    EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(Components, AnEventMethodThatFailsOrIsMissingIsReportedAndTheFormGoesOn)
{
    runForm("<Probe failing event=fail/><Probe lacking event=other/>",
            R"(void fail(native source, symbol event) { throw new Exception("broken"); } void other(int n) {})");
    // Each handler is tried twice, so a failure must neither switch the event off nor silence the
    // next report. The method other exists, but it takes an int and so does not match an event's
    // arguments.
    for (const auto& [id, message] : {std::pair{"failing", "broken"},
                                      {"failing", "broken"},
                                      {"lacking", "undefined method: Test...other(native, symbol)"},
                                      {"lacking", "...other..."}}) {
        click(widget(id));
        press(Qt::Key_Return);
        EXPECT_THAT(errors(), ElementsAre(Like(message)));
    }
}

TEST_F(Components, ADroppedFormFreesItsWidgetsButNotThoseThatLiveOn)
{
    // The objects made in drop borrow kept from the first form and let it go again, one after
    // showing its dialog and one without. The alert belongs to the panel, so it has to disappear
    // along with its form.
    runObject(R"(<Dialog dialog><Panel panel title="T" event=onChange><Lay><Probe/></Lay></Panel></Dialog>
        <Alert alert owner={panel}/>
        <Probe kept/>
        void onChange(native source, symbol event) {}
        void host(native guest, boolean shown) {
            panel += guest;
            gui.set(guest, $parent, null);
            dialog.show = shown;
            dialog.show = false;
        }
        void drop() { new Self().host(kept, true); new Self().host(kept, false); }
        void reuse() { panel += kept; dialog.show = true; })");
    // The widgets of the first form, kept among them, are part of this count.
    const qsizetype before = livingWidgets();
    call("drop");
    EXPECT_EQ(livingWidgets(), before);
    // Had kept still belonged to one of the dropped dialogs, its widget would have been destroyed
    // with it and could not be shown here.
    call("reuse");
    EXPECT_TRUE(widget("kept")->isVisible());
}

} // namespace
} // namespace zun::test
