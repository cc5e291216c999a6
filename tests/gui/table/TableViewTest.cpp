// What a table shows and reports, and how it is selected in and sorted.

#include "gui/GuiUtil.h"
#include "gui/table/TableTest.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/Theme.h"

namespace zun::test {
namespace {

using testing::ElementsAre;
using Table = TableTest;

// Runs scripts with a table and checks what it paints, reports, selects and sorts. Tests act as
// the user, with clicks, keys and drags, or as a script, by setting properties, and then compare
// the shown cells, property values, printed events and errors. Both out and errors hand over what
// has gathered and start afresh, so each check covers what happened since the last one. Several
// tests use NUMBERED, whose cells hold row * 10 + col and whose counter tells how many cells the
// table asked for.
constexpr char NUMBERED[] = R"(int count = 100000; int asked = 0;
    vague numbered(native table, symbol cmd, int row, int col) {
        if (cmd == $rows) return count;
        if (cmd == $cols) return 3;
        ++asked;
        return row * 10 + col;
    }
    int takeAsked() { int n = asked; asked = 0; return n; }
    void resize(int n) { count = n; t.refresh = true; })";

Value number(int n)
{
    return IntNode::create(n);
}

TEST_F(Table, HasItsDefaultsAndRefusesWrongProperties)
{
    runTable("");
    const std::pair<QString, QString> defaults[] = {
        {"data", "null"},      {"model", "null"},          {"format", "null"},          {"select", "null"},
        {"selectAll", "null"}, {"column", "null"},         {"multiSelect", "false"},    {"autoSize", "false"},
        {"editable", "false"}, {"styled", "false"},        {"hitCell", "null"},         {"sortAscend", "-1"},
        {"sortDescend", "-1"}, {"headingHeight", "20"},    {"rowHeight", "20"},         {"put", "null"},
        {"value", "null"},     {"bgColorOdd", "0xf7f7f7"}, {"bgColorEven", "0xffffff"},
    };
    for (const auto& [property, value] : defaults)
        EXPECT_EQ(get("t", property), value) << qPrintable(property);

    set("t", "data", "[[$a => 1], [$a => 2]]");
    set("t", "format", "[[$key => $a]]");
    const std::array<QString, 3> refused[] = {
        {"data", "null", "invalid GuiTable data"},
        {"format", "5", "vector expected: 5"},
        {"model", "5", "identifier expected: 5"},
        {"format", "[[$key => $a, $editor => 5]]", "invalid table column editor: 5"},
        {"column", "1", "'column' property is not setable"},
        {"select", "[0, 1]", "multi-selection attempted on a table where multiSelect=false: [0, 1]"},
        {"select", "1.5", "integer, vector, or $all expected: 1.5"},
        {"selectAll", "true", "selectAll=true requires multiSelect to be also true"},
        {"hitCell", "$(1, 2, 3)", "list of two integers expected: $(1, 2, 3)"},
        {"sortAscend", "$name", "invalid sort column: $name"},
        {"sortDescend", "7", "column index out of range: 7"},
        {"headingHeight", "2.5", "heading height expected to be int: 2.5"},
        {"rowHeight", "null", "row height expected to be int: null"},
    };
    for (const auto& [property, value, message] : refused) {
        set("t", property, value);
        EXPECT_THAT(errors(), ElementsAre(message));
    }
    // The refused values left the earlier data and format in place.
    EXPECT_EQ(shownColumn(0), "1|2");
    EXPECT_EQ(get("t", "select"), "null");

    set("t", "hitCell", "$(4, 2)");
    EXPECT_EQ(get("t", "hitCell"), "$(4, 2)");
    set("t", "headingHeight", "33");
    set("t", "rowHeight", "28");
    EXPECT_EQ(table().header().height(), 33);
    EXPECT_EQ(at(1, 0).y() - at(0, 0).y(), 28);
}

TEST_F(Table, FitsItsRowsAndBearsAnyLength)
{
    runForm("<Table t data={rows} format={plain}/>", PEOPLE);
    // Outside a scroll pane the table is as large as its contents. The second column of plain
    // gives no width and gets 75.
    EXPECT_EQ(cells()->size(), QSize(120 + 75, 3 * 20));
    EXPECT_EQ(shownColumn(0), "Cy|Ann|Bob");

    // A negative, a zero and a huge length are accepted and read back unchanged, although no
    // useful layout comes of them.
    for (const QString length : {"-7", "0", "2000000000"}) {
        set("t", "format", QString("[[$width => %1], [$key => $name]]").arg(length));
        set("t", "rowHeight", length);
        set("t", "headingHeight", length);
        set("t", "autoSize", length == "0" ? "true" : "false");
        set("t", "select", "[2]");
        EXPECT_EQ(get("t", "rowHeight"), length);
    }
}

TEST_F(Table, ShowsMapsAndObjectsFormattedAndStriped)
{
    // The last format, 7, is not a map, and neither is the last record, 3. Both must be borne, and
    // that record shows blank cells.
    runTable(R"(format=[[$key => $name, $format => "upper"], [$key => $sum, $format => "$0,000.00", $align => $east],
                        [$key => $sum], [$key => $day], 7])",
             R"(string name = "obj"; int sum = 5;
                map ann = map($name => "ann", $sum => 1234.5, $day => [#2020-03-04]);)",
             "t.data = vector(ann, this, map(), 3);");
    EXPECT_EQ(shownColumn(0), "ANN|OBJ||");
    EXPECT_EQ(shownColumn(1), "$1,234.50|$5.00||");
    EXPECT_EQ(shownColumn(2), "1234.5|5||");
    // The object has no day and shows "void", while the empty map shows nothing.
    EXPECT_EQ(shownColumn(3), "2020-03-04|void||");
    EXPECT_TRUE(cell(0, 1).alignment & Qt::AlignRight);

    // Rows count from 0, so row 2 is even and row 3 odd. Their cells are blank, so the pixel in
    // the middle is pure background.
    EXPECT_EQ(colourAt(cells(), at(2, 0)), QColor(Qt::white));
    EXPECT_EQ(colourAt(cells(), at(3, 0)), QColor(0xf7f7f7));
    set("t", "bgColorOdd", "\"#ffeecc\"");
    set("t", "select", "2");
    EXPECT_EQ(colourAt(cells(), at(2, 0)), Theme::ACCENT);
    EXPECT_EQ(colourAt(cells(), at(3, 0)), QColor(0xffeecc));
}

TEST_F(Table, AsksItsModelForStylesAndIcons)
{
    addFile("late.png", encodeImage(makeCanvas(16, 16, Qt::green), ImageFormat::Png));
    // Each vector in styles belongs to one row, and the order of its entries counts. In row 1 the
    // second $bold leaves bold without italic. In row 2 the later "red" and $plain leave the
    // default colour and no style.
    runTable("model=look styled=true format=[[$icon => true]]", R"(<Icon late/>
        vector styles = [["0xFF0000", $bold, $italic], [$bold, $italic, $bold], ["#00ff00", "red", $bold, $plain], null];
        vague look(native table, symbol cmd, int row, vague col) {
            if (cmd == $rows) return sys.length(styles);
            if (cmd == $cols) return 1;
            if (cmd == $style) return styles[row];
            if (cmd == $icon) { if (row == 0) return late; return "none"; }
            return "x";
        }
        void spoil() { styles[3] = $bold; t.refresh = true; })");
    EXPECT_EQ(cell(0, 0).foreground, QColor(Qt::red));
    EXPECT_EQ(cell(0, 0).style, (Fonts::Style{true, true}));
    EXPECT_EQ(cell(1, 0).style, (Fonts::Style{true, false}));
    EXPECT_EQ(cell(2, 0).foreground, GuiUtil::FIELD_FOREGROUND);
    EXPECT_EQ(cell(2, 0).style, std::nullopt);

    set("late", "image", "\"late.png\"");
    // The icon got its image after the table was built, so the cell has to repaint itself once the
    // image is there.
    EXPECT_TRUE(eventually([&] { return colourAt(cells(), QPoint(10, 10)) == Qt::green; }));
    EXPECT_FALSE(cell(1, 0).icon);

    call("spoil");
    EXPECT_THAT(errors(), ElementsAre("invalid style: $bold"));
    EXPECT_EQ(cell(3, 0).text, "x");
}

TEST_F(Table, TellsTheScriptOfSelectionAndClicks)
{
    runTable("data={rows} format={plain} event=onEvent");
    clickCell(1, 1);
    EXPECT_EQ(out(), "t select\nt hitCell\n");
    EXPECT_EQ(get("t", "hitCell"), "$(1, 1)");
    EXPECT_EQ(get("ok", "enable"), "true");

    press(Qt::Key_Down);
    // Moving by key selects a row but hits no cell.
    EXPECT_EQ(out(), "t select\n");
    EXPECT_EQ(get("t", "select"), "2");
    doubleClick(cells(), at(2, 0));
    EXPECT_EQ(out(), "t hitCell\nt drill\n");

    set("t", "select", "0");
    // A selection made by the script reports select twice here, a click once.
    EXPECT_EQ(out(), "t select\nt select\n");
    click(cells(), besideCells());
    EXPECT_EQ(out(), "t select\n");
    EXPECT_EQ(get("t", "hitCell"), "null");
    EXPECT_EQ(get("ok", "enable"), "false");
}

TEST_F(Table, ASelectHandlerMayStepOverManyRows)
{
    // Each step changes the selection from within the handler of the step before, twelve deep from
    // row 0 to row 12.
    runTable("model=numbered event=skip", NUMBERED + QString(R"(void skip(native source, symbol event) {
        if (event == $select && t.select != null && t.select@int < 12) t.select = t.select@int + 1; })"));
    clickCell(0, 0);
    EXPECT_EQ(get("t", "select"), "12");
}

TEST_F(Table, AChangedValueShowsAtTheNextPaintOrClick)
{
    runTable("data={rows} format={plain} event=count", PEOPLE + QString(R"(int hits = 0;
        void rename() { map first @= rows[0]; first[$name] = "Di"; }
        void count(native source, symbol event) { if (event == $hitCell) ++hits; }
        vague counted(native table, symbol cmd, int row, int col) { return cmd == $get ? hits : 1; })"));
    // Changes the record in place without telling the table; a plain repaint has to be enough to
    // read it anew.
    call("rename");
    cells()->update();
    EXPECT_EQ(shownColumn(0), "Di|Ann|Bob");

    nameMethod("t", "model", "counted");
    for (const char* hits : {"1", "2"}) {
        // The handler raises hits during the click, and the cell must show the new number without
        // a refresh.
        clickCell(0, 0);
        EXPECT_EQ(shownColumn(0), hits);
    }
}

TEST_F(Table, SelectsSeveralRows)
{
    runTable("model=numbered multiSelect=true event=onEvent", NUMBERED);
    clickCell(3, 0);
    clickCell(1, 2, Qt::ControlModifier);
    EXPECT_EQ(get("t", "select"), "[1, 3]");
    clickCell(5, 0);
    clickCell(7, 0, Qt::ShiftModifier);
    EXPECT_EQ(get("t", "select"), "[5, 6, 7]");
    out();
    drag(cells(), at(0, 0), at(2, 1));
    EXPECT_EQ(get("t", "select"), "[0, 1, 2]");
    EXPECT_FALSE(out().contains("hitCell"));

    set("t", "select", "5000");
    // A plain number selects its row without scrolling there; the vectors below do scroll.
    EXPECT_EQ(get("pane", "vValue"), "0");
    set("t", "select", "[9000, 4, -1, 100000]");
    // Rows outside 0 to 99999 are dropped and the others sorted, yet the view centres on 9000,
    // which was listed first.
    EXPECT_EQ(get("t", "select"), "[4, 9000]");
    EXPECT_NEAR(at(9000, 0).y(), cells()->height() / 2, 20);
    set("t", "select", "[400]");
    EXPECT_NEAR(at(400, 0).y(), cells()->height() / 2, 25);

    set("t", "selectAll", "true");
    EXPECT_EQ(table().selectedRows().size(), 100'000u);
    set("t", "selectAll", "false");
    EXPECT_EQ(get("t", "select"), "null");
}

TEST_F(Table, RevealsARowThatWasSelectedBeforeItShowed)
{
    runObject(NUMBERED + QString(R"(<App app><Frame width=400 height=300><Panel><Layout.grid/>
        <Table t model=numbered select=[700]/></Panel></Frame></App>)"),
              "gui.run(app);");
    // cell throws for a row that is off the screen, so this also proves that the table scrolled to
    // row 700.
    EXPECT_EQ(cell(700, 1).text, "7001");
}

TEST_F(Table, SortsTheScriptsOwnVector)
{
    runTable("data={rows} format={plain}", PEOPLE + QString("vague first() { return rows[0]; }"));
    clickCell(0, 0);
    EXPECT_EQ(get("t", "hitCell"), "null"); // there is no event method
    clickHeading(0);
    // A second click on the same heading does not reverse the order; Shift is what sorts
    // downwards.
    clickHeading(0);
    EXPECT_EQ(shownColumn(0), "Ann|Bob|Cy");
    EXPECT_EQ(get("t", "select"), "null");
    EXPECT_EQ(heading(0).mark, Glyph::ArrowUp);

    clickHeading(1, Qt::ShiftModifier);
    // The script's own vector has been reordered, not a copy made for display.
    EXPECT_EQ(call("first"), "[$age=>1200, $name=>Bob]");
    EXPECT_EQ(get("t", "sortDescend") + get("t", "sortAscend"), "1-1");
    EXPECT_EQ(heading(1).mark, Glyph::ArrowDown);
    // The two columns end at 195, so this click meets no heading and the sort stays as it is.
    click(headings(), QPoint(600, 10));
    set("t", "sortAscend", "-5");
    EXPECT_EQ(get("t", "sortDescend"), "-1");
    EXPECT_EQ(shownColumn(0), "Bob|Cy|Ann");

    set("t", "sortAscend", "null");
    // Null has switched off sorting by click, so the order stays. The script can still sort, by
    // column number or by key.
    clickHeading(0);
    EXPECT_EQ(shownColumn(0), "Bob|Cy|Ann");
    set("t", "sortDescend", "$name");
    set("t", "sortAscend", "-1");
    EXPECT_EQ(shownColumn(0), "Cy|Bob|Ann");
    EXPECT_EQ(get("t", "sortDescend"), "null");
    EXPECT_EQ(heading(0).mark, std::nullopt);
}

TEST_F(Table, DraggedColumnsKeepTheirNumbers)
{
    runTable("model=cell format=[[$width => 100], [$width => 100]] event=onEvent", R"(
        vague cell(native table, symbol cmd, int row, int col) {
            if (cmd == $sortAscend || cmd == $sortDescend) sys.println(cmd, " ", row, " ", col);
            return 3;
        })");
    drag(headings(), {99, 10}, {160, 10});
    // Pulling the border from 99 to 160 adds 61 to the width of 100.
    EXPECT_EQ(table().columnWidth(0), 161);
    drag(headings(), {160, 10}, {30, 10});
    // Going back by 130 would leave 31, but the column stops at the 100 given in its format.
    EXPECT_EQ(table().columnWidth(0), 100);
    drag(headings(), {30, 10}, {255, 10});
    EXPECT_EQ(table().header().visualIndex(0), 2);
    EXPECT_EQ(out(), "");

    // Column 1 now stands leftmost. The model and hitCell still get its own number, 1, and not its
    // place, 0.
    click(headings(), QPoint(30, 10), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(out(), "$sortDescend null 1\n");
    click(cells(), QPoint(30, 10));
    EXPECT_EQ(get("t", "hitCell"), "$(0, 1)");

    set("t", "format", "[[$width => 40], [$width => 2.5]]");
    // A new format puts the columns back in order. The width 2.5 is not an int, so that column
    // gets the default of 75.
    EXPECT_EQ(table().header().visualIndex(0), 0);
    EXPECT_EQ(table().columnWidth(0), 40);
    EXPECT_EQ(table().columnWidth(1), 75);
}

TEST_F(Table, ADoubleClickBesideTheRowsSharesOutTheWidth)
{
    runTable("data={rows} format={plain} event=onEvent");
    doubleClick(cells(), besideCells());
    EXPECT_EQ(get("t", "autoSize"), "true");
    EXPECT_EQ(table().header().length(), cells()->width());
    const int border = table().columnWidth(0) - 1;
    // With autoSize on, the 200 pixels taken from the first column go to the other one, so
    // together they still fill the view.
    drag(headings(), {border, 10}, {border - 200, 10});
    EXPECT_EQ(table().columnWidth(0), border + 1 - 200);
    EXPECT_EQ(table().header().length(), cells()->width());
    set("frame", "width", "500");
    EXPECT_EQ(table().header().length(), cells()->width());

    doubleClick(cells(), besideCells());
    EXPECT_EQ(table().columnWidth(0), 120);
    EXPECT_EQ(table().columnWidth(1), 75);
}

TEST_F(Table, RefreshKeepsTheSelectionOnlyWithTheSameCount)
{
    runTable("model=numbered", NUMBERED);
    set("t", "select", "[500]");
    const QString position = get("pane", "vValue");
    call("resize", {number(100000)});
    EXPECT_EQ(get("t", "select"), "500");
    // One row fewer clears the selection, since the old row numbers may now mean other records,
    // but the view does not jump.
    call("resize", {number(99999)});
    EXPECT_EQ(get("t", "select"), "null");
    EXPECT_EQ(get("pane", "vValue"), position);
    call("resize", {number(2)});
    EXPECT_EQ(shownColumn(1), "1|11");
}

TEST_F(Table, AsksOnlyForWhatShows)
{
    runTable("model=numbered", NUMBERED);
    // Three cells a row, and two rows more than fit whole, for those cut off at the top and
    // bottom.
    const int onScreen = 3 * (cells()->height() / 20 + 2);
    EXPECT_LE(call("takeAsked").toInt(), onScreen);
    table().verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    settle();
    // One step down reveals one row, so three cells are asked for and the rest are not asked
    // again.
    EXPECT_EQ(call("takeAsked"), "3");

    clickCell(5, 0);
    call("takeAsked");
    // In Qt's item views a typed character starts a search through the rows, which could ask the
    // model for every one of them. Together with the jump to the end, no more than a screenful is
    // allowed.
    type("9");
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(cell(99999, 2).text, "999992");
    EXPECT_LE(call("takeAsked").toInt(), onScreen);
}

TEST_F(Table, BindsSavesAndWritesItsReport)
{
    runTable(R"(key=$lines format=[[$key => $a, $title => "A"], [$key => $b, $format => "0.0"]])", R"(
        void fill() { gui.bind(form, [$lines => [[$a => 1234, $b => 2], [$a => "✓"], [$a => "<b>B</b>"]]]); }
        vague saved() { map into = map(); gui.save(form, into); return into[$lines] == t.data; })");
    set("t", "data", "[]");
    EXPECT_EQ(report("t", 1), "");
    call("fill");
    EXPECT_EQ(call("saved"), "true");
    // Without a format 1234 still gets its separator, the check mark is written as x, and a column
    // without a title gets an empty heading.
    EXPECT_EQ(report("t", 1), "\t<table>\n\t\t<tr><th>A</th><th></th></tr>\n"
                              "\t\t<tr><td valign=top id=field>1,234</td><td valign=top id=field>2.0</td></tr>\n"
                              "\t\t<tr><td valign=top id=field>x</td><td valign=top id=field></td></tr>\n"
                              "\t\t<tr><td valign=top id=field><b>B</b></td><td valign=top id=field></td></tr>\n"
                              "\t</table>\n");
}

TEST_F(Table, AFailingModelIsReportedAndLeavesTheUserAWayOut)
{
    runTable("model=faulty", R"(vague count = 2;
        vague faulty(native table, symbol cmd, int row, int col) {
            if (cmd == $rows) return count;
            if (cmd == $cols) return 1;
            if (row == 0) throw new Exception("no such row");
            return "fine";
        }
        int unfit(native table, symbol cmd, int row, int col) { return 1; }
        void answer(vague rows) { count = rows; t.refresh = true; })");
    // The model would fail again whenever row 0 is asked for, so the box must not return once
    // closed, or the user could never leave it.
    click(buttonOf(topWindow(), "OK"));
    EXPECT_FALSE(topWindow()->isModal());
    EXPECT_THAT(errors(), ElementsAre("no such row"));
    EXPECT_EQ(shownColumn(0), "|fine");

    call("answer", {make<StrNode>("many")});
    EXPECT_THAT(errors(), testing::Contains("int expected: \"many\""));
    EXPECT_EQ(table().countRows(), 0);
    // This fits an int but is more than the table accepts as a row count.
    call("answer", {number(2'000'000'000)});
    EXPECT_THAT(errors(), testing::Contains("table has too many rows: 2000000000"));

    // The method returns int instead of vague, which is enough for it to be refused.
    nameMethod("t", "model", "unfit");
    EXPECT_THAT(errors(),
                ElementsAre("table model expects signature: vague unfit(native table, symbol cmd, int row, int col)"));
    set("t", "data", "[1, 2, 3]");
    EXPECT_EQ(shownColumn(0), "1");
}

TEST_F(Table, AValueWithoutATextSpoilsOnlyItsOwnCellAndReportRow)
{
    // Builds a chain of 500000 linked objects in a loop, so making it needs no deep recursion,
    // while turning it into text overflows the stack.
    run(R"(<zun> class Link { Link next;
        static Link chain() {
            Link last = null;
            for (int i = 0; i < 500000; ++i) { Link link = new Link(); link.next = last; last = link; }
            return last;
        } } </zun>)");
    const Value maker = env().strToExpr("Link.chain()");
    maker->analyze(env().getDefaultParser());
    const Value chain = maker->eval(env());
    runTable("data={rows} format={plain}",
             PEOPLE
                 + QString("void rename(vague name) { map first @= rows[0]; first[$name] = name; t.refresh = true; }"));
    call("rename", {chain});
    click(buttonOf(topWindow(), "OK"));
    EXPECT_THAT(errors(), ElementsAre("stack overflow"));
    // Row 0 loses its name but still shows its age, 41. In the report that whole row comes out
    // empty, and the rows after it are written.
    EXPECT_EQ(shownColumn(0) + ' ' + shownColumn(1), "|Ann|Bob 41|7|1200");
    EXPECT_THAT(report("t"), Like("...\t<tr></tr>\n...Ann...</table>\n"));
    EXPECT_THAT(errors(), ElementsAre("stack overflow"));
}

TEST_F(Table, SurvivesScriptsThatChangeItUnderTheView)
{
    runTable("data={rows} format={plain} event=meddle", PEOPLE + QString(R"(int calls = 0;
        void meddle(native source, symbol event) {
            if (event == $hitCell && t.model == null) { sys.remove(rows, 2, $at); sys.remove(rows, 1, $at); }
            if (event == $select && t.model != null) { t.refresh = true; t.select = 1; }
        }
        vague restless(native table, symbol cmd, int row, int col) {
            ++calls;
            t.refresh = true;
            if (cmd == $get) t.format = plain;
            return 2;
        }
        int countCalls() { return calls; })"));
    // The handler removes rows 2 and 1 while the click on row 2 is being handled, and asks for no
    // refresh. The table has to find out by itself that one row is left.
    clickCell(2, 0);
    EXPECT_EQ(shownColumn(0), "Cy");
    EXPECT_EQ(get("t", "select"), "null");

    // restless requests a refresh at each call and replaces the format for each cell value. It
    // answers 2 to everything, which makes two rows and two columns of 2.
    nameMethod("t", "model", "restless");
    clickCell(0, 0);
    EXPECT_EQ(get("t", "select"), "1");
    EXPECT_EQ(shownColumn(1), "2|2");
    // Two counts in a row agree, so the table has come to rest although each answer requested
    // another refresh.
    const QString calls = call("countCalls");
    EXPECT_EQ(call("countCalls"), calls);
}

} // namespace
} // namespace zun::test
