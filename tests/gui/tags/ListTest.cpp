/*
 * Drives lists, tick lists and combos as a user would, with clicks and keys, and as a script
 * would, by setting properties, then compares the rows shown, the selection and the events. Rows
 * come either from a data vector or from a model method that is asked for a count and then for
 * single rows. Reading out() also empties it, so every check sees just what happened since the one
 * before, and the order of the steps matters. Several tests let the script change or remove the
 * widget while it is still handling an event.
 */
#include "gui/tags/RowsTest.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace zun::test {
namespace {

using testing::ElementsAre;

class ListTest : public RowsTest {
protected:
    // The default x of 8 falls into the tick box, which reaches from the row's left edge as far as
    // the row is high.
    void clickBox(int row, int x = 8) { click(list()->viewport(), pointOf(list(), row, x)); }

    // The first click opens the combo's list and the second chooses in it, so the list must be
    // closed when this is called.
    void pick(const QString& id, int row)
    {
        click(widget(id));
        QTest::qWait(QApplication::doubleClickInterval() + 20); // a combo ignores a release that comes at once
        click(list(id)->viewport(), pointOf(list(id), row, 20));
    }
};

// Row idx reads (idx + 1) * 10, so row 1 is 20. The counter leaves out questions for the count.
// resize() refreshes the widget l, so a form that uses this model must have one of that name.
constexpr char TENS[] = R"(int count = 3; int asked = 0;
    vague tens(native from, symbol cmd, int idx) {
        if (cmd == $count) return count;
        ++asked;
        return (idx + 1) * 10;
    }
    int getAsked() { return asked; }
    void resize(int n) { count = n; l.refresh = true; })";

// Lists

TEST_F(ListTest, TheUserSelectsAndDrillsAndTheFormFollows)
{
    runForm(R"(<List l data=["a", 5, 2.0, $b] event=onEvent/><Button b title="Open" enable={l.select != null}/>)");
    EXPECT_EQ(shownRows(), "a|5|2.0|$b");
    EXPECT_EQ(get("b", "enable"), "false");
    clickRow(1);
    clickRow(1);
    // The second click falls on the row already selected and fires nothing.
    EXPECT_EQ(out(), "l select\n");
    EXPECT_EQ(get("b", "enable"), "true");
    press(Qt::Key_Down);
    EXPECT_EQ(get("l", "value"), "2.0");
    doubleClick(list()->viewport(), pointOf(list(), 3));
    // The first line comes from the Down key, the other two from the double click, which selects
    // row 3 before it drills.
    EXPECT_EQ(out(), "l select\nl select\nl drill\n");

    set("l", "multiSelect", "true");
    clickRow(0, Qt::ControlModifier);
    // Row 3 was selected before multiSelect was turned on and stays so.
    EXPECT_EQ(get("l", "select"), "[0, 3]");
    clickRow(0);
    clickRow(2, Qt::ShiftModifier);
    // The value gives the texts of the rows, so the integer 5 comes back in quotes.
    EXPECT_EQ(get("l", "value"), R"(["a", "5", "2.0"])");
    EXPECT_EQ(report("l", 1), "\n\t\t\t&#x2022&nbsp;a<br>\n\t\t&#x2022&nbsp;5<br>\n\t\t&#x2022&nbsp;2.0<br>\n"
                              "\t\t&#x2022&nbsp;$b<br>\n\t");
}

TEST_F(ListTest, ScriptsSelectByNumberAndByText)
{
    runForm(R"(<List l data=["x", "y", "x", 7] event=onEvent/>)");
    // Each step starts from the selection that the one before it left, so steps cannot be moved or
    // dropped alone. With single selection, -1 is ignored while 9 clears, and a text that occurs
    // twice selects its first row. With multiple selection, [2, 0, 2, 9] becomes [0, 2]: sorted,
    // without the double and the row that is not there. An event fires where the selection
    // changes.
    const struct {
        const char *property, *value, *selection;
        bool fires;
    } steps[] = {
        {"select", "1", "1", true},
        {"select", "-1", "1", false},
        {"selectAll", "true", "1", false},
        {"value", "7", "3", true},
        {"selectVal", "\"x\"", "0", true},
        {"value", "\"none\"", "null", true},
        {"select", "[2, 1]", "1", true},
        {"select", "9", "null", true},
        {"multiSelect", "true", "[]", false},
        {"select", "[2, 0, 2, 9]", "[0, 2]", true},
        {"value", R"(["x", "z"])", "[0, 2]", false},
        {"value", "\"y\"", "[1]", true},
        {"value", "[]", "[]", true},
        {"selectAll", "true", "[0, 1, 2, 3]", true},
        {"selectAll", "false", "[]", true},
    };
    for (const auto& [property, value, selection, fires] : steps) {
        set("l", property, value);
        EXPECT_EQ(get("l", "select"), selection) << property << '=' << value;
        EXPECT_EQ(out(), fires ? "l select\n" : "") << property << '=' << value;
    }
}

TEST_F(ListTest, WrongValuesAreReported)
{
    runForm(R"(<List l data=["a"] select=0/><List.tick t data=[$("a")]/><Combo c data=["a"]/>)");
    set("l", "select", "\"a\"");
    set("l", "value", "[1]");
    EXPECT_EQ(get("l", "select"), "0");
    set("l", "model", "5");
    set("l", "data", "5");
    set("t", "data", "[\"a\"]");
    set("c", "data", "5");
    EXPECT_THAT(errors(), ElementsAre("integer or vector expected: \"a\"", Like("single select value expected: ..."),
                                      "identifier expected: 5", "List data must be a vector:  5",
                                      Like("List data must be a vector<list>: ..."), "Combo data must be a vector: 5"));
    // The refused vector leaves the data property as it was, though the list now shows no row. The
    // combo goes on showing its old one.
    EXPECT_EQ(get("l", "data"), "[\"a\"]");
    EXPECT_EQ(report("l") + report("t") + shownRows("l") + shownRows("t"), "");
    EXPECT_EQ(shownRows("c"), "a");
}

TEST_F(ListTest, AModelMethodIsAskedForWhatShowsAndFollowsRefresh)
{
    runForm(R"(<List l model=tens data=["unused"] event=onEvent/>)", TENS);
    EXPECT_EQ(shownRows(), "10|20|30");
    clickRow(1);
    out();
    call("resize", {IntNode::create(100000)});
    EXPECT_EQ(get("l", "value"), "20");
    list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum());
    settle();
    // Of 100000 rows, the model may be asked only about those that come into view, here at the top
    // and at the end.
    EXPECT_LT(call("getAsked").toInt(), 150);
    clickRow(99999);
    EXPECT_EQ(get("l", "value"), "1000000");
    call("resize", {IntNode::create(2)});
    // The selected row 99999 is gone with two rows left, so nothing is selected; growing had kept
    // row 1.
    EXPECT_EQ(get("l", "select"), "null");
    EXPECT_EQ(shownRows(), "10|20");
}

TEST_F(ListTest, TooManyRowsAreReportedAndNoneIsShown)
{
    for (const char* markup : {"<List l model=tens/>", "<Combo l model=tens/>"}) {
        runForm(markup, TENS);
        // The form starts with 3 rows. The excess arrives by a refresh, and the list is then
        // emptied, not cut to a length it could hold.
        call("resize", {IntNode::create(5'000'001)});
        EXPECT_THAT(errors(), ElementsAre("list has too many rows: 5000001"));
        EXPECT_EQ(list()->rows().rowCount(), 0);
    }
}

TEST_F(ListTest, AValueIsScrolledIntoViewEvenBeforeTheListShows)
{
    runObject(
        QString(TENS)
            + "<Frame f width=300 height=200><Panel><Pane.scroll><List l model=tens/></Pane.scroll></Panel></Frame>",
        "count = 500; l.value = 4000; f.visible = true;");
    // 4000 is the text of row 399, since (399 + 1) * 10 = 4000. The value is set while the frame
    // is still hidden and has no final layout, so the scrolling has to be made up for when it
    // shows.
    EXPECT_TRUE(list()->viewport()->rect().contains(pointOf(list(), 399)));
}

TEST_F(ListTest, FaultyModelsAreReportedOnceAndSurvived)
{
    runForm("<List l model=narrow/><List broken model=failing/><Combo c model=inReals/>", R"(
        int narrow(native from, symbol cmd, int idx) { return cmd == $count ? 2 : idx; }
        vague failing(native from, symbol cmd, int idx) {
            if (cmd == $get) throw new Exception("no row");
            return 1;
        }
        vague inReals(native combo, symbol cmd, int idx) { return 3.0; })");
    const QStringList reported = errors();
    // narrow() is asked several times but its signature is reported once, and its answers are
    // still used.
    EXPECT_EQ(reported.count("list model expects signature: vague narrow(native list, symbol cmd, int idx)"), 1);
    EXPECT_TRUE(reported.contains("no row"));
    widget("broken")->grab(); // painting again asks for nothing, or the report could never be closed
    EXPECT_EQ(shownRows(), "0|1");
    // The count 3.0 is a real and not an integer, so the combo has no rows and stays at -1.
    EXPECT_EQ(get("c", "select"), "-1");
}

TEST_F(ListTest, ScriptsMayChangeTheListWhileItAsksOrTells)
{
    // fickle() shrinks the list from 40 rows to 4 while it is being asked for row 3; the test for
    // 40 lets that happen once. shrink() and leave() do the like from inside an event.
    runForm("<List l model=fickle event=shrink/><List gone data=[1, 2] event=leave/>", R"(int count = 40;
        vague fickle(native from, symbol cmd, int idx) {
            if (cmd == $count) return count;
            if (count == 40 && idx == 3) { count = 4; l.refresh = true; l.select = 2; }
            return idx;
        }
        void shrink(native from, symbol event) { if (l.select == 3) { count = 1; l.refresh = true; } }
        void leave(native from, symbol event) { form -= gone; gone = null; })");
    EXPECT_EQ(shownRows(), "0|1|2|3");
    doubleClick(list()->viewport(), pointOf(list(), 3));
    // The first press selects row 3, which cuts the list to one row, so the rest of the double
    // click finds its row gone.
    EXPECT_EQ(shownRows(), "0");
    // The click may delete the widget, and a QPointer then turns null where a plain pointer would
    // dangle. Deleted and hidden both pass.
    const QPointer<ZunList> gone = list("gone");
    click(gone->viewport(), pointOf(gone, 1));
    EXPECT_FALSE(gone && gone->isVisible());
}

// Tick lists

TEST_F(ListTest, TicksAreWrittenIntoTheScriptsLists)
{
    runForm("<List.tick l data={rows} event=note/>", R"(vector<list> rows = [$("a", true), $("b"), $("c", false)];
        void note(native from, symbol event) { if (event == $toggle) sys.println(rows); }
        void addNull() { sys.append(rows, null); l.refresh = true; })");
    clickBox(1);
    clickBox(0, list()->rowHeight() - 1);
    clickBox(2, list()->rowHeight());
    // Two boxes were hit, so two lines are printed: x = rowHeight() - 1 is still in the box, x =
    // rowHeight() is past it and just selects the row. The list that had no tick got one added.
    EXPECT_EQ(out(), R"([("a", true), ("b", true), ("c", false)]
[("a", false), ("b", true), ("c", false)]
)");
    EXPECT_EQ(get("l", "value"), "c");

    call("addNull");
    clickBox(3);
    // A null row has no list to write a tick into, so clicking its box changes nothing.
    EXPECT_EQ(report("l"), "\n\t[ ] a<br>\n\t[x] b<br>\n\t[ ] c<br>\n\t[ ] null<br>\n");
    set("l", "tickAll", "true");
    set("l", "tickAll", "true");
    EXPECT_EQ(out(), "[(\"a\", true), (\"b\", true), (\"c\", false), null]\n");
    EXPECT_EQ(list()->rows().rowAt(2).tick, true);
}

TEST_F(ListTest, AModelKeepsTheTicksOfAScrolledList)
{
    runForm("<List.tick l model=rows event=onEvent/>", R"(int ticked = -1;
        vague rows(native from, symbol cmd, int idx) {
            if (cmd == $count) return 50;
            if (cmd == $toggle) ticked = idx;
            if (cmd == $tick) return idx == ticked;
            return idx == 4 ? "A text that is far too long for its row, whatever the size of the font or the list may be"
                            : "short";
        })");
    // The scroll bar counts in pixels, so three row heights bring row 3 to the top, where the
    // click at y = 5 hits it.
    list()->verticalScrollBar()->setValue(3 * list()->rowHeight());
    click(list()->viewport(), QPoint(8, 5));
    EXPECT_EQ(out(), "l select\nl toggle\n");
    EXPECT_EQ(list()->rows().rowAt(3).tick, true);
    EXPECT_EQ(tipOfRow(3), "");
    // A tip appears for the text that is cut off, not for the short one above it.
    EXPECT_THAT(tipOfRow(4), Like("A text ... may be"));
}

// Combos

TEST_F(ListTest, AComboShowsItsFirstRowAfterAPassAndFiresOnAChange)
{
    runObject(R"(<Combo c data=["a", "b"]/>)");
    // Without a form pass nothing is chosen. Below, the pass chooses the first row and fires no
    // event.
    EXPECT_EQ(get("c", "select"), "-1");
    EXPECT_EQ(get("c", "value"), "null");

    runForm(R"(<Combo c data=["a", "b", "c"] event=onEvent minPopupWidth=300/><Label x visible={c.select == 2}/>)");
    EXPECT_EQ(get("c", "tooltip"), "a");
    EXPECT_EQ(out(), "");
    pick("c", 2);
    EXPECT_EQ(out(), "c select\n");
    EXPECT_EQ(get("c", "tooltip") + get("x", "visible"), "ctrue");
    EXPECT_EQ(list("c")->window()->width(), 300);
    press(Qt::Key_Up);
    set("c", "select", "5");
    EXPECT_EQ(report("c"), "b");
    set("c", "value", "null");
    EXPECT_EQ(get("c", "select"), "0");
    // The Up key fired once and the null value once, going back to the first row. The 5 was out of
    // range and left row 1 chosen.
    EXPECT_EQ(out(), "c select\nc select\n");

    set("c", "readOnly", "true");
    click(widget("c"));
    press(Qt::Key_Down);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(get("c", "select") + get("c", "focusable"), "0false");
}

TEST_F(ListTest, AComboReadsNumbersByItsType)
{
    runObject(R"(vector rows = ["42 apples", "apples", " 0x1F", " 2.5e1 kg"];
        <Combo whole type=int data={rows}/><Combo part type=real data={rows}/><Combo text data={rows}/>)",
              R"(for (int i = 0; i < 4; ++i) {
            whole.select = i; part.select = i; text.select = i;
            sys.println(vector(whole.value, part.value, text.value));
        })");
    // A number is read from the front of the text and the rest ignored; a text without one is
    // returned as it is. The integer type reads 0x1F as 31 and stops 2.5e1 at 2, while the real
    // type stops 0x1F at 0 and reads 2.5e1 as 25.
    EXPECT_EQ(out(), R"([42, 42.0, "42 apples"]
["apples", "apples", "apples"]
[31, 0.0, " 0x1F"]
[2, 25.0, " 2.5e1 kg"]
)");
}

TEST_F(ListTest, RefreshAndBindChooseWithoutSelect)
{
    runForm(
        "<Combo l model=tens key=$size type=int event=onEvent/><List towns key=$towns multiSelect=true data=[$a, $b]/>",
        QString(TENS) + R"(map record = [$size => 20, $towns => [$b]];
                void bind() { gui.bind(form, record); }
                void save() { gui.save(form, record); sys.println(record); })");
    call("bind");
    EXPECT_EQ(out(), "l bind\n");
    pick("l", 2);
    call("save");
    EXPECT_EQ(out(), "l select\nl save\n[$size=>30, $towns=>[\"$b\"]]\n");
    call("resize", {IntNode::create(2)});
    // Row 2 is gone, so the combo falls back to row 1, whose value is 20, and fires nothing.
    EXPECT_EQ(get("l", "value") + out(), "20");
    call("resize", {IntNode::create(0)});
    call("resize", {IntNode::create(2)});
    // Once emptied, the combo stays without a choice even when rows return.
    EXPECT_EQ(get("l", "select") + out(), "-1");
}

} // namespace
} // namespace zun::test
