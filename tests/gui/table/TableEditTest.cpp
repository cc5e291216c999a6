// Editing a table's cells: the value goes to the right record, or the cell visibly keeps its own.

#include "gui/field/GlyphButton.h"
#include "gui/field/ZunNumericField.h"
#include "gui/list/ZunComboBox.h"
#include "gui/table/TableTest.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/MessageBox.h"

#include <random>

namespace zun::test {
namespace {

using testing::ElementsAre;

// Edits cells of a table of orders as a user would, then checks what reached the records. The
// fixture TableEditing builds the form from ORDERS, which holds the fields used as cell editors,
// three records and the column formats; SERVED puts a printing model method in front of the same
// records. Results come back through stored or through out, which hands over the text printed so
// far and empties it, so the order of these calls matters. The enum follows the order of
// columns(), so COUNT is 3.
enum Column { NAME, PAID, SIZE, COUNT, PRICE, DAY, TIME, NOTE };

// Record 0 holds values that do not fit their editors, such as the number 17 in a text column,
// "XXL" outside the combo's list and a day with a time in it, so an unwanted write would show.
// Record 1 lacks a day and a time, and record 2 is empty. $note has no editor.
constexpr char ORDERS[] = R"(
    <Field.text text/> <Option.tick tick/> <Combo combo data=["S", "M", "L"]/> <Field.number whole precision=0 max=99/>
    <Field.currency money/> <Field.date day/> <Field.time time/>
    vector rows = vector(
        map($name => 17, $paid => true, $size => "XXL", $count => -5, $price => 3.14159, $day => [#2020-03-04 10:30:00]),
        map($name => "Bob", $paid => false, $size => "M", $count => 2, $price => 8), map());
    vector columns() {
        return vector(map($key => $name, $editor => text), map($key => $paid, $editor => tick, $align => $center),
                      map($key => $size, $editor => combo), map($key => $count, $editor => whole),
                      map($key => $price, $editor => money), map($key => $day, $editor => day, $width => 110),
                      map($key => $time, $editor => time, $width => 90), map($key => $note));
    }
    void show(int row, symbol key) { sys.pp(rows[row]@map[key]); })";

// The same records behind a model method, which prints each `put`.
constexpr char SERVED[] = R"(
    vague served(native table, symbol cmd, int row, int col) {
        if (cmd == $rows) return sys.length(rows);
        if (cmd == $cols) return 8;
        if (cmd != $get && cmd != $put) return null;
        map record @= rows[row];
        vague key = t.format[col]@map[$key];
        if (cmd == $put) { record[key] = t.put; sys.println("put ", row, " ", col, " ", t.put); }
        return record[key];
    })";

class TableEditing : public TableTest {
protected:
    void runOrders(const QString& members = {}, const QString& properties = "data={rows} format={columns()}")
    {
        runTable("editable=true " + properties, ORDERS + members);
    }

    // As a literal.
    QString stored(int row, const QString& key)
    {
        // Drops what was printed earlier, so the result is the value alone.
        out();
        call("show", {IntNode::create(row), SymNode::define(key)});
        return out();
    }

    // One click opens the editor, and text typed into it replaces the old value. Typing an empty
    // string would send no key and change nothing, so Delete clears the field instead. Return then
    // writes the value.
    void enter(int row, int column, const QString& text)
    {
        clickCell(row, column);
        text.isEmpty() ? press(Qt::Key_Delete) : type(text);
        press(Qt::Key_Return);
    }

    bool isOpen(const QString& id) const { return widget(id)->isVisible(); }
};

// The parameter is the part of the table's tag that binds it to the records.
class TableEditors : public TableEditing, public testing::WithParamInterface<const char*> {};

TEST_P(TableEditors, OneClickEditsWithEachKindOfControl)
{
    runOrders(SERVED, GetParam());
    EXPECT_EQ(heading(NAME).mark, Glyph::Pencil);
    EXPECT_EQ(heading(NOTE).mark, std::nullopt);

    enter(1, NAME, "Rob");
    enter(1, COUNT, "12");
    enter(1, PRICE, "7");
    enter(1, DAY, "2021-5-6");
    // Stored as seconds: 0:1:30 makes 90.0.
    enter(1, TIME, "0:1:30");
    clickCell(1, PAID);
    clickCell(1, SIZE);
    click(widget("combo"));
    ZunList& choices = widget<ZunComboBox>("combo")->list();
    click(choices.viewport(), choices.visualRect(choices.rows().index(2)).center());
    EXPECT_TRUE(isOpen("combo"));
    // Choosing "L" left the combo open; this click ends its edit. The note has no editor, so the
    // text typed next changes nothing.
    clickCell(1, NOTE);
    type("no");

    const std::pair<QString, QString> expected[] = {
        {"name", "\"Rob\""}, {"count", "12"},   {"price", "7.0"}, {"time", "90.0"},
        {"paid", "true"},    {"size", "\"L\""}, {"note", "null"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored(1, key), value) << qPrintable(key);
    EXPECT_EQ(cell(1, DAY).text, "2021-05-06");
    EXPECT_EQ(cell(1, PAID).tick, true);
    // 7 is the note, clicked last. Selecting from the script sets the column back to 0.
    EXPECT_EQ(get("t", "column"), "7");
    set("t", "select", "0");
    EXPECT_EQ(get("t", "column"), "0");
}

INSTANTIATE_TEST_SUITE_P(Sources, TableEditors,
                         testing::Values("data={rows} format={columns()}", "format={columns()} data={rows}",
                                         "format={columns()} model=served"));

TEST_F(TableEditing, WritesTheFieldsOfObjects)
{
    runOrders(R"(string name = "me"; string own() { return name; } void fill() { t.data = vector(this); })");
    call("fill");
    enter(0, NAME, "you");
    EXPECT_EQ(call("own"), "you");
    // The object has no count field. A map takes a new key, as record 1 does for its time, but
    // this write fails with an error.
    enter(0, COUNT, "4");
    EXPECT_THAT(errors(), ElementsAre(Like("undefined field: ....count")));
}

TEST_F(TableEditing, PassingThroughChangesNothing)
{
    runOrders(SERVED, "model=served format={columns()}");
    // Visits the ill-fitting values of record 0 and the missing ones of record 2. Each click ends
    // the edit before it, and Home moves the cursor without changing the text, so no put may be
    // printed.
    for (const int row : {0, 2}) {
        for (const Column column : {NAME, COUNT, PRICE, DAY, TIME}) {
            clickCell(row, column);
            press(Qt::Key_Home);
        }
    }
    clickCell(0, SIZE); // its value is not in the list
    enter(0, DAY, "soon");
    clickCell(1, COUNT);
    // 500 is above the field's maximum of 99. Return would bring up a message box, but Escape
    // drops the text without one.
    type("500");
    press(Qt::Key_Escape);
    EXPECT_FALSE(topWindow()->isModal());
    EXPECT_FALSE(isOpen("whole"));
    EXPECT_EQ(out(), "");

    // Clearing a field is a change, so it is put as null.
    enter(1, PRICE, "");
    enter(0, DAY, "");
    EXPECT_EQ(out(), "put 1 4 null\nput 0 5 null\n");
}

TEST_F(TableEditing, TheClickOnATickFlipsIt)
{
    runOrders("", "data={rows} format={columns()} event=onEvent");
    // True becomes false and false becomes true. Record 2 has no value yet, and its first click
    // gives false.
    for (const int row : {0, 1, 2})
        clickCell(row, PAID);
    click(widget("other"));
    EXPECT_EQ(stored(0, "paid") + stored(1, "paid") + stored(2, "paid"), "falsetruefalse");

    // The double click leaves the tick at true and reports hitCell once. Select comes first
    // because row 2 was selected until now; the next double click stays in row 1 and reports none.
    doubleClick(cells(), at(1, PAID));
    EXPECT_EQ(out(), "t select\nt hitCell\nt drill\n");
    doubleClick(cells(), at(1, PRICE));
    EXPECT_EQ(out(), "t hitCell\nt drill\n");
    EXPECT_FALSE(topWindow()->isModal());
    EXPECT_EQ(stored(1, "paid"), "true");
}

TEST_F(TableEditing, WhateverEndsTheEditWritesItIntoItsOwnRecord)
{
    // bob holds the record itself, so bobsName finds it even after the rows are replaced. reset
    // puts the record back in row 1 and restores the properties that the endings change. It also
    // keeps the button from taking the focus, so clicking ok has to end the edit without that.
    runOrders(R"(vague bob = rows[1];
        vague bobsName() { return bob@map[$name]; }
        void reset() { rows = vector(map(), bob, map()); t.editable = true; t.data = rows; t.format = columns();
                       t.visible = true; ok.focusable = false; }
        void swapData() { t.data = vector(map(), map(), map()); }
        void swapFormat() { t.format = vector(map($key => $other, $editor => text)); }
        void removeAbove() { sys.remove(rows, 0, $at); t.refresh = true; }
        void saveForm() { gui.save(form, map()); }
        void report() { gui.toHtml(t); }
        vague empty(native table, symbol cmd, int row, int col) { return 3; })",
              "key=$rows");
    // In removeAbove the record moves from row 1 to row 0 while its edit is open, and swapData
    // takes it out of the table altogether. The typed name must still reach it.
    const std::function<void()> endings[] = {
        [&] { press(Qt::Key_Tab); },
        [&] { press(Qt::Key_Down); },
        [&] { click(widget("other")); },
        [&] { click(widget("ok")); },
        [&] { click(cells(), besideCells()); },
        [&] { clickHeading(NAME); },
        [&] { set("t", "sortDescend", "0"); },
        [&] { set("t", "select", "null"); },
        [&] { set("t", "editable", "false"); },
        [&] { set("t", "visible", "false"); },
        [&] { call("swapData"); },
        [&] { call("swapFormat"); },
        [&] { call("removeAbove"); },
        [&] { call("saveForm"); },
        [&] { call("report"); },
        [&] { nameMethod("t", "model", "empty"); },
    };
    for (size_t i = 0; i < std::size(endings); ++i) {
        call("reset");
        clickCell(1, NAME);
        // Differs in each pass, as "Bob3" for the click on ok, so a name left from the pass before
        // cannot satisfy the check.
        const QString name = QString("Bob%1").arg(i);
        type(name);
        endings[i]();
        EXPECT_FALSE(isOpen("text")) << i;
        EXPECT_EQ(call("bobsName"), name);
    }
}

TEST_F(TableEditing, TheKeyboardReturnsToTheTable)
{
    runOrders();
    enter(0, NAME, "x");
    EXPECT_EQ(get("t", "focus"), "true");
    clickCell(0, COUNT);
    type("3");
    press(Qt::Key_Down);
    EXPECT_EQ(get("t", "select"), "1");
    set("ok", "enable", "true");
    clickCell(1, COUNT);
    press(Qt::Key_Tab);
    EXPECT_EQ(get("ok", "focus"), "true");

    // 500 exceeds the maximum of 99, so Return brings up a message box; once that is closed, the
    // record holds 99.
    enter(1, COUNT, "500");
    ASSERT_TRUE(qobject_cast<MessageBox*>(topWindow()));
    click(buttonOf(topWindow(), "OK"));
    EXPECT_EQ(stored(1, "count"), "99");
    EXPECT_EQ(get("t", "focus"), "true");
}

TEST_F(TableEditing, ANumericControlCommitsOnceHoweverItsEditEnds)
{
    // The handler moves the focus in the middle of the commit, which by itself would end an edit.
    // A second commit would show as another $modified and as a price doubled again.
    runOrders(R"(void moveOnAndDouble(native source, symbol event) {
        sys.print(event);
        if (event == $modified) { other.focus = true; money.value = money.value@real * 2; }
    })");
    nameMethod("money", "event", "moveOnAndDouble");
    // Each entry holds the ending, its events and the price afterwards. The typed 1, 2 and 3 are
    // stored doubled, and Escape drops the 4, so 6.0 stays.
    const std::tuple<std::function<void()>, QString, QString> endings[] = {
        {[] { press(Qt::Key_Return); }, "$active$modified", "2.0"},
        {[this] { click(widget<GlyphButton>("money")); }, "$active$modified", "4.0"},
        {[this] { set("other", "focus", "true"); }, "$active$modified$focus", "6.0"},
        {[] { press(Qt::Key_Escape); }, "$active", "6.0"},
    };
    for (int typed = 0; const auto& [end, events, price] : endings) {
        clickCell(1, PRICE);
        type(QString::number(++typed));
        end();
        EXPECT_FALSE(isOpen("money"));
        EXPECT_EQ(out(), events) << typed;
        EXPECT_EQ(stored(1, "price"), price);
    }
}

TEST_F(TableEditing, AFieldsPopUpAndHandlersBelongToTheEdit)
{
    runOrders(
        R"(void doubled(native source, symbol event) { if (event == $modified) money.value = money.value@real * 2; }
        void refreshing(native source, symbol event) { if (event == $modified) { sys.print("once"); t.refresh = true; } })");
    nameMethod("money", "event", "doubled");
    // This handler refreshes the table during the commit, which must neither lose the value nor
    // commit it twice.
    nameMethod("whole", "event", "refreshing");
    clickCell(1, PRICE);
    // The button opens a modal window that takes the keys while the edit stays open. The price is
    // 8, so "+1=" makes 9, and the handler doubles it to 18.0 after OK.
    click(widget<GlyphButton>("money"));
    ASSERT_TRUE(topWindow()->isModal());
    type("+1=");
    EXPECT_TRUE(isOpen("money"));
    click(buttonOf(topWindow(), "OK"));
    EXPECT_FALSE(isOpen("money"));
    EXPECT_EQ(stored(1, "price"), "18.0");

    clickCell(1, DAY);
    click(widget<GlyphButton>("day"));
    set("t", "refresh", "true");
    EXPECT_FALSE(topWindow()->isModal());

    clickCell(0, PRICE);
    type("4");
    click(widget("other"));
    EXPECT_EQ(stored(0, "price"), "8.0");
    EXPECT_EQ(get("other", "focus"), "true");

    enter(1, COUNT, "6");
    EXPECT_EQ(out(), "once");
    EXPECT_EQ(stored(1, "count"), "6");
}

TEST_F(TableEditing, AModelWhoseRowHasMovedGetsNoPut)
{
    // A model is addressed by row number, so a put after the rows have shifted would land in
    // another record. append leaves row 1 in place, while swap and removeFirst bring another
    // record there.
    runOrders(SERVED + QString(R"(void append() { rows += vector(map()); t.refresh = true; }
                                  void swap() { vague first = rows[0]; rows[0] = rows[1]; rows[1] = first; t.refresh = true; }
                                  void removeFirst() { sys.remove(rows, 0, $at); t.refresh = true; })"),
              "model=served format={columns()}");
    clickCell(1, COUNT);
    type("3");
    call("append");
    EXPECT_EQ(out(), "put 1 3 3\n");

    for (const char* change : {"swap", "removeFirst"}) {
        clickCell(1, COUNT);
        type("4");
        call(change);
        EXPECT_EQ(out(), "");
        EXPECT_THAT(errors(), ElementsAre("table edit not stored, since its row has moved or gone: 4"));
    }
}

TEST_F(TableEditing, AControlThatUpdatesItsRowDoesNotMoveIt)
{
    // The handler changes the record before the table puts its value. The row's contents differ
    // from when the edit began, but it is the same record, so the put must still come. The
    // handler's own writes bypass served and print nothing.
    runOrders(SERVED + QString(R"(void early(native source, symbol event) {
                  map bob @= rows[1];
                  if (event == $modified) { bob[$count] = whole.value@int; bob[$paid] = true; }
              })"),
              "model=served format={columns()}");
    nameMethod("whole", "event", "early");
    enter(1, COUNT, "9");
    EXPECT_EQ(out(), "put 1 3 9\n");
}

TEST_F(TableEditing, AHandlerThatRemovesTheRowFlipsNoOtherTick)
{
    runOrders(R"(symbol when = $select;
        void remove(native source, symbol event) {
            if (event == when) { when = $never; sys.remove(rows, 0, $at); t.data = rows; }
        }
        void arm() { when = $hitCell; })",
              "data={rows} format={columns()} event=remove");
    // The handler removes this record while the click is still being handled. Bob's record moves
    // up under the mouse, and its paid must stay false.
    clickCell(0, PAID);
    click(widget("other"));
    EXPECT_EQ(stored(0, "paid"), "false");

    call("arm");
    // This time the removal comes at hitCell and the empty record moves up. Flipping a missing
    // value would have left false, so null shows that nothing was written.
    clickCell(0, PAID);
    click(widget("other"));
    EXPECT_EQ(stored(0, "paid"), "null");
}

TEST_F(TableEditing, TheEditorFollowsItsCell)
{
    runOrders("void fill() { for (int i = 0; i < 200; ++i) rows += vector(map()); t.refresh = true; }");
    call("fill");
    clickCell(20, PRICE);
    set("pane", "vValue", "100");
    set("t", "rowHeight", "24");
    set("t", "autoSize", "true");
    EXPECT_TRUE(isOpen("money"));
    // The edit outlasts scrolling, a new row height and autoSize, and its field still starts at
    // the corner of the cell.
    EXPECT_EQ(widget("money")->geometry().topLeft(), table().visualRect(table().model()->index(20, PRICE)).topLeft());
}

TEST_F(TableEditing, RandomInputAndMeddlingHandlersBreakNothing)
{
    // Serves the table and its seven editors. At seven of every 23 events it refreshes, changes,
    // sorts or hides the table or moves the focus, so this can happen in the middle of an edit.
    runOrders(SERVED + QString(R"(int turn = 0;
        void meddle(native source, symbol event) {
            switch (++turn % 23) {
            case 1: t.refresh = true; break;
            case 4: t.format = columns(); break;
            case 7: t.select = turn % 3; break;
            case 10: other.focus = true; break;
            case 13: t.sortAscend = turn % 8; break;
            case 16: t.data = rows; break;
            case 19: t.visible = false; t.visible = true; break;
            }
        })"),
              "data={rows} format={columns()} event=meddle multiSelect=true");
    for (const char* id : {"text", "tick", "combo", "whole", "money", "day", "time"})
        nameMethod(id, "event", "meddle");
    std::mt19937 random(1);
    const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Delete};
    for (int step = 0; step < 500; ++step) {
        if (step == 250)
            nameMethod("t", "model", "served");
        const QPoint somewhere = at(random() % 3, random() % 8) + QPoint(random() % 35, 0);
        switch (random() % 7) {
        case 0: type(QString::number(random() % 150)); break;
        case 1: press(keys[random() % std::size(keys)]); break;
        case 2: doubleClick(cells(), somewhere); break;
        case 3: random() % 4 ? click(widget("other")) : clickHeading(random() % 8); break;
        default: click(cells(), somewhere);
        }
        // Anything an open edit holds has to survive a garbage collection.
        if (step % 20 == 0)
            Collector::collect();
        // An open pop-up would take the input meant for the next step.
        if (QWidget* list = QApplication::activePopupWidget())
            list->close();
        // Closing one window may bring up another; more than five in a row counts as endless.
        for (int closed = 0; topWindow()->isModal(); ++closed) {
            ASSERT_LT(closed, 5) << "step " << step;
            QAbstractButton* ok = buttonOf(topWindow(), "OK");
            click(ok->isEnabled() ? ok : buttonOf(topWindow(), "Cancel"));
        }
        ASSERT_LE(cells()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1) << "step " << step;
    }
}

// The parameter picks the large size. The test takes pictures and compares nothing.
class TableGallery : public TableEditing, public testing::WithParamInterface<bool> {};

// Set ZUNARI_SHOTS to look at it.
TEST_P(TableGallery, Shows)
{
    Gui::prepareBoot(GetParam(), false);
    addFile("mark.gif", encodeImage(makeCanvas(12, 12, QColor(0x3a, 0xa6, 0x6b)), ImageFormat::Gif));
    // The model computes its 100000 rows from the row number, and titled() adds titles and looks
    // to the maps of columns(). Row 5, edited below, shows "R&D <5>", a set tick and 5 * 412.5 as
    // $2,062.50.
    runTable("editable=true styled=true autoSize=true model=orders format={titled()} sortAscend=0",
             ORDERS + QString(R"(<Icon mark image="mark.gif"/>
        vector titled() {
            vector all = columns();
            vector titles = ["Customer", "Paid", "Size", "Count", "Price", "Due", "Time", "Note"];
            vector looks = [[$icon => true, $width => 130], null, null, [$align => $east],
                            [$align => $east, $format => "$0,000.00", $width => 90], null, null, null];
            for (int i = 0; i < 8; ++i) {
                map column @= all[i];
                column[$title] = titles[i];
                if (looks[i] != null) column += looks[i]@map;
            }
            return all;
        }
        vague orders(native table, symbol cmd, int row, int col) {
            if (cmd == $rows) return 100000;
            if (cmd == $cols) return 8;
            if (cmd == $icon && row % 3 == 0) return mark;
            if (cmd == $style && row % 5 == 4) return ["#c02020", $bold];
            if (cmd == $style && col == 7) return [$italic];
            if (cmd != $get) return null;
            return vector("R&D <" + row + ">", row % 4 < 2, "M", row, row * 412.5, [#2020-03-04], 90, "Ring before delivery")[col];
        })"));
    const QString size = GetParam() ? "large" : "normal";
    for (const Column column : {NAME, PAID, SIZE, PRICE}) {
        clickCell(5, column);
        screenshot(QString("table-%1-%2").arg(size).arg(column), widget("frame"));
    }
    set("t", "enable", "false");
    screenshot("table-" + size + "-disabled", widget("frame"));
}

INSTANTIATE_TEST_SUITE_P(Fonts, TableGallery, testing::Bool());

} // namespace
} // namespace zun::test
