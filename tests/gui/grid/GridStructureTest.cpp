// A grid's rows, columns and cells: their properties, their layout, what they show, and the report.

#include "gui/GuiUtil.h"
#include "gui/grid/GridTest.h"
#include "misc/Collector.h"
#include "platform/window/Theme.h"

#include <QBuffer>
#include <QScrollArea>
#include <QScrollBar>

namespace zun::test {
namespace {

using testing::ElementsAre;
using GridStructure = GridTest;

// The nearest definition wins: the cell's own, then column, row and default cell, then the grid
// for colours. An explicit null counts as a definition and ends the search, so c is white although
// its row is green.
TEST_F(GridStructure, CellsInheritFromColumnThenRowThenDefaultCell)
{
    runGrid("fgColor=\"#111111\"", R"(
        <Cell.default base precision=3 min=5 tooltip="base"/>
        <Column first bgColor="#ff0000" kind=$number min=2/> <Column/>
        <Row plain bgColor="#00ff00" align=$southEast><Cell a/><Cell b/><Cell c bgColor=null title=null min=null/></Row>
        <Row dim=true><Cell dimmed lock=false/><Cell undimmed dim=false/><Cell free dim=false lock=false/></Row>)",
            "<Cell loose/>");
    // A row that is dimmed also locks its cells. lock=false alone does not undo that, nor does
    // dim=false alone; a cell needs both. For kind and min, get() reports just the cell's own
    // setting, while getKind() and getMin() give the inherited one.
    const struct {
        const char *id, *property, *expected;
    } cases[] = {
        {"a", "bgColor", "0xff0000"}, {"b", "bgColor", "0x00ff00"}, {"c", "bgColor", "0xffffff"},
        {"a", "fgColor", "0x111111"}, {"a", "egColor", "0x111111"}, {"a", "lkColor", "0x0000ff"},
        {"a", "align", "$southEast"}, {"first", "align", "$west"},  {"a", "precision", "3"},
        {"a", "tooltip", "base"},     {"a", "size", "20"},          {"first", "size", "100"},
        {"a", "border", "1"},         {"a", "minPopupWidth", "-1"}, {"a", "format", "null"},
        {"a", "kind", "null"},        {"first", "kind", "$number"}, {"a", "min", "null"},
        {"c", "title", "null"},       {"a", "lock", "false"},       {"dimmed", "lock", "true"},
        {"undimmed", "lock", "true"}, {"undimmed", "dim", "false"}, {"free", "lock", "false"},
        {"loose", "size", "null"},    {"loose", "font", "null"},    {"loose", "bgColor", "null"},
        {"plain", "indexed", "true"}, {"plain", "row", "0"},        {"plain", "key", "null"},
        {"grid", "rows", "2"},        {"grid", "cols", "2"},        {"grid", "value", "null"},
        {"grid", "hitCell", "null"},  {"grid", "modCell", "null"},  {"grid", "underlineLink", "true"},
    };
    for (const auto& [id, property, expected] : cases)
        EXPECT_EQ(get(id, property), expected) << id << '.' << property;
    EXPECT_EQ(cell(0, 2).getTitle(), "null");
    EXPECT_EQ(cell(0, 0).getMin(), 2);
    // Without any bound of its own, from its column or its row, a cell starts at 0; the explicit
    // null in c takes the lower limit away altogether.
    EXPECT_EQ(cell(0, 1).getMin(), 0) << "the default cell's bounds reach no cell";
    EXPECT_LT(cell(0, 2).getMin(), -1e308);

    set("base", "precision", "1");
    set("plain", "size", "-1");
    // Inherited values are looked up on each read, so a change to the default cell reaches
    // existing cells.
    EXPECT_EQ(get("a", "precision"), "1");
    EXPECT_EQ(get("b", "size"), "100");
}

// Each wrong statement must leave one message and let the script go on. The first removal of
// "gone" is valid and adds none, and neither does the position $(0, null), so the list of messages
// is shorter than the list of statements.
TEST_F(GridStructure, ReportsWhatItCannotTake)
{
    runGrid("", "<Column kind=$number/> <Row row><Cell a kind=$tick align=$east key=$k/></Row> <Row gone/>",
            "<Row foreign/> <Cell.default base/> <Label label/>", R"(
        gui.set(grid, $rows, 1); gui.set(grid, $cols, 1); gui.set(grid, $modCell, $(0, 0)); gui.set(grid, $edit, 1);
        grid.hitCell = $(0, 0, 0); grid.hitCell = $(9, 0); grid.hitCell = $(0, 1); grid.hitCell = $(0, null);
        grid += 0; grid -= 5; grid -= foreign; grid -= gone; grid -= gone; grid -= $(1, 2); grid += "row";
        grid += [3]; row += base;
        gui.set(row, $row, 1); gui.set(row, $type, 1); gui.set(a, $key, "k"); gui.set(a, $font, 1);
        gui.set(a, $model, 1); gui.set(a, $image, 1); a.kind = $slider; a.align = $up;
        gui.getCell(label, 0, 0);)");
    EXPECT_THAT(
        errors(),
        ElementsAre("can't set rows", "can't set cols", "can't set modCell", "identifier expected: 1",
                    Like("list of two integers expected: $(0..."), "row out of range: 9", "column out of range: 1",
                    "no default row definition", "row index out of range: 5",
                    "dynamically inserted grid row can not be removed using '-='",
                    "right operand of '-=' is not a row of grid", "single grid row expected as right operand of '-='",
                    Like("Row, Column, or Cell.default expected: ...row..."),
                    "list of a grid row and its position expected: 3", Like("Cell expected: ..."),
                    "'row' property not setable", "type expected: 1", Like("key must be null or a symbol: ...k..."),
                    "font expected: 1", "identifier expected: 1", "image icon file path or GuiIcon expected: 1",
                    "invalid kind: $slider", "invalid alignment: $up", Like("Grid component expected: ...")));
    // A refused kind or alignment does not keep the old value: a loses its $tick and $east and
    // falls back to the column's $number and the default $west. A refused key, however, stays as
    // it was.
    EXPECT_EQ(cell(0, 0).getKind(), CellKind::Number);
    EXPECT_EQ(get("a", "align"), "$west");
    EXPECT_EQ(get("a", "key"), "$k");
    EXPECT_EQ(out(), "");
}

// The index of a cell is the sum of the spans before it. A span of 0 therefore gives two cells the
// index 2 in row 1, and getCell returns the first of them; a span of -2 puts the next cell at -2.
TEST_F(GridStructure, LaysCellsOutByColumnsAndSpans)
{
    runGrid("", R"(<Column size=50/> <Column/>
        <Row><Cell size=7/><Cell colSpan=3 size=30/><Cell/></Row>
        <Row size=35><Cell wide colSpan=2/><Cell colSpan=0/><Cell last/></Row>
        <Row><Cell colSpan=-2/><Cell/></Row>)",
            "", R"(sys.print(gui.getCell(grid, 1, 0) == wide, gui.getCell(grid, 1, 1), gui.getCell(grid, -1, 0),
                             gui.getCell(grid, 3, 0), gui.getCell(grid, 1, 2) == last);)");
    EXPECT_EQ(out(), "truenullnullnullfalse");
    EXPECT_EQ(bounds(0, 0), QRect(0, 0, 50, 20));
    // The span covers column 1 with 100 and two places for which no column exists; those take the
    // cell's own 30 each, 100 + 30 + 30 = 160.
    EXPECT_EQ(bounds(0, 1), QRect(50, 0, 160, 20));
    EXPECT_EQ(bounds(0, 4), QRect(210, 0, 20, 20));
    EXPECT_EQ(bounds(1, 0), QRect(0, 20, 150, 35));
    EXPECT_EQ(bounds(1, 2), QRect(150, 20, 0, 35));
    // A negative span takes no width, and the cell behind it is laid out in the first column.
    EXPECT_EQ(bounds(2, -2), QRect(0, 55, 50, 20));
    EXPECT_EQ(panel()->size(), QSize(231, 76));
}

// Changing a size, column, cell or span leaves the visible grid alone until a row is added. The
// position 9 is beyond the last row, so add() appends.
TEST_F(GridStructure, ChangesOfSizeWaitForTheNextRow)
{
    runGrid("", "<Column first/> <Row top><Cell a/><Cell b/></Row> <Row.default/>",
            R"(<Column extra size=40 bgColor="#ff0000"/> <Cell c size=15/>
               void change() { first.size = 60; } void add() { grid += 9; } void addColumn() { grid += extra; }
               void changeRow() { top.size = 30; top += c; top -= a; } void span() { b.colSpan = 2; })");
    const struct {
        const char* change;
        // The sums include 1 for the closing line: 60 + 20 + 1 = 81 after the first step. At the
        // end b spans 60 + 40 and c follows with 15, so the width is 116; the height is 30 + 4 *
        // 20 + 1 = 111.
        QSize after;
    } steps[] = {{"change", {81, 41}}, {"addColumn", {101, 61}}, {"changeRow", {101, 91}}, {"span", {116, 111}}};
    for (const auto& [change, after] : steps) {
        const QSize before = panel()->size();
        call(change);
        EXPECT_EQ(panel()->size(), before) << change;
        call("add");
        EXPECT_EQ(panel()->size(), after) << change;
    }
}

// Before the grid is shown there is no layout to preserve, so a new size counts without another
// row. The column also applies to the row written before it.
TEST_F(GridStructure, InAScrollPaneSizesCountUntilItIsShown)
{
    runObject(R"(<App app><Frame width=300 height=200><Pane.scroll><Grid grid>
                     <Row><Cell a/></Row> <Column late kind=$tick/></Grid></Pane.scroll></Frame></App>)",
              "late.size = 500; gui.run(app);");
    EXPECT_EQ(bounds(0, 0).width(), 500);
    EXPECT_EQ(panel()->width(), 501);
    EXPECT_EQ(cell(0, 0).getKind(), CellKind::Tick);
    EXPECT_EQ(cell(0, 0).getFace().look, CellFace::Look::Label);
}

// A position past the end appends, a list sets a position of its own, and a row that is already in
// the grid is moved, not doubled, as y is in the last step.
TEST_F(GridStructure, RowsComeAndGo)
{
    runGrid("", R"(<Column/> <Row.default line size=30><Cell item value={++made}/></Row.default>
                   <Row head><Cell value="head"/></Row> <Row foot><Cell value="foot"/></Row>)",
            R"(static int made = 0; <Row x><Cell value="x" kind=$tick/></Row> <Row y><Cell value="y"/></Row>
               void show() { for (int i = 0; i < grid.rows; ++i) sys.print(gui.get(gui.getCell(grid, i, 0), $value), " ");
                             sys.print(line.row, " ", grid.height, "|"); })",
            R"(line.size = 99; show();
               grid += 1; grid += 7; show();
               grid += vector(list(x, 0), list(y)); show();
               grid -= 0; grid -= head; grid -= 0; show();
               grid += head; grid += list(y, 0); show();)");
    // line.row gives the first remaining row made from the default row, or -1 when there is none.
    // Such rows stay 30 high despite line.size = 99: 20 + 30 + 20 + 30 + 1 = 101. The default row
    // itself has used up the number 1, so the values start at 2.
    EXPECT_EQ(out(), "head foot -1 41|head 2 foot 3 1 101|x head 2 foot 3 y 2 141|foot 3 y 1 71|y foot 3 head 2 91|");
    EXPECT_EQ(bounds(3, 0), QRect(0, 70, 100, 20));
    EXPECT_EQ(tag("line").tagName(), "Row.default");
    EXPECT_EQ(get("item", "value"), "3");
    EXPECT_EQ(get("x", "row"), "-1");
}

// The script reads form.height between its own statements, so the layout cannot wait for the event
// loop. Two rows are added and one is removed, which leaves 30.
TEST_F(GridStructure, GrowsThePanelsAroundItAtOnce)
{
    runGrid("", "<Row.default size=30/>",
            "int grow() { int before = form.height; grid += 0; grid += 0; grid -= 0; return form.height - before; }");
    EXPECT_EQ(call("grow"), "30");
}

// Growth passes from the grid to the panel around it and stops at the scroll pane, so the frame
// keeps its 200.
TEST_F(GridStructure, GrowsThePanelsUpToTheScrollPaneAndShowsTheCellThatOpens)
{
    runObject(R"(<App app><Frame frame width=300 height=200><Pane.scroll pane><Panel holder><Grid grid>
                     <Column/> <Row.default><Cell/></Row.default></Grid></Panel></Pane.scroll></Frame></App>
                 void add() { for (int i = 0; i < 50; ++i) grid += -1;
                              sys.print(holder.height, " ", pane.vMax); grid.hitCell = $(49, 0); }
                 void addAndScroll() { grid += -1; pane.vValue = pane.vMax; })",
              "gui.run(app);");
    call("add");
    EXPECT_EQ(out(), "1011 1011");
    EXPECT_EQ(get("frame", "height"), "200");
    EXPECT_EQ(activeCell(), "49,0");
    // The cell is opened in the same script that adds the rows, so the scroll range must already
    // be right for the editor to be brought fully into view.
    EXPECT_EQ(editor()->visibleRegion().boundingRect(), editor()->rect());

    // vMax is read straight after the new row and has to include it, or the bar would stop one row
    // short of the end.
    call("addAndScroll");
    const QScrollBar* bar = widget<QScrollArea>("pane")->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Format and state are applied when the face is asked for; the stored value is not touched. 725
// seconds show as 00:12:05.
TEST_F(GridStructure, FacesFollowKindFormatAndState)
{
    QBuffer png;
    QImage picture(8, 8, QImage::Format_RGB32);
    // One plain colour lets a single pixel in the middle of the cell prove that the picture is
    // drawn.
    picture.fill(Qt::red);
    picture.save(&png, "PNG");
    addFile("red.png", png.data());
    runGrid("", R"(<Column/><Column/><Column/><Column/>
        <Row><Cell value=1234.5 format="$0,000.00"/><Cell kind=$time value=725/><Cell value="ab" format="upper" lock=true/>
             <Cell kind=$icon image="red.png" align=$center value=1/></Row>
        <Row><Cell value="go" link={sys.print(1)}/><Cell value="no" link={sys.print(1)} dim=true/>
             <Cell kind=$tick title="On" value=true/><Cell fgColor="#008000" bgColor="#ffff00" egColor="#0000ff"/></Row>)");
    const auto face = [this](int row, int column) { return cell(row, column).getFace(); };
    EXPECT_EQ(face(0, 0).caption.text, "$1,234.50");
    EXPECT_EQ(face(0, 0).foreground, GuiUtil::FIELD_FOREGROUND);
    EXPECT_EQ(face(0, 1).caption.text, "00:12:05");
    EXPECT_EQ(face(0, 2).caption.text, "AB");
    EXPECT_EQ(face(0, 2).foreground, Theme::TEXT);
    EXPECT_EQ(colourAt(panel(), bounds(0, 3).center()), Qt::red);
    EXPECT_TRUE(face(1, 0).font.underline() && face(1, 0).foreground == Qt::blue);
    // Dimming outranks the link: the text loses its underline and the cell counts as disabled.
    EXPECT_FALSE(face(1, 1).font.underline() || face(1, 1).enabled);
    EXPECT_TRUE(face(1, 2).ticked && face(1, 2).caption.text == "On");
    EXPECT_EQ(face(1, 3).foreground, QColor(0, 0x80, 0));
    EXPECT_EQ(colourAt(panel(), bounds(1, 3).center()), Qt::yellow);
    // x = 400 is the line that closes the fourth column, so this pixel shows egColor while the
    // centre shows bgColor.
    EXPECT_EQ(colourAt(panel(), QPoint(400, 30)), Qt::blue);
    set("grid", "underlineLink", "false");
    EXPECT_FALSE(face(1, 0).font.underline());
}

// The row without cells still yields its tr, and a span becomes a colspan attribute. The second
// call adds nothing, because report is false by then.
TEST_F(GridStructure, WritesItsReport)
{
    runGrid("", R"(<Row><Cell value=1234 format="0.0"/><Cell colSpan=2 value="a\n<b>"/><Cell value=""/></Row> <Row/>)",
            "", "gui.toHtml(grid); grid.report = false; gui.toHtml(grid);");
    EXPECT_EQ(out(), "\n<table>\n\t<tr>\n"
                     "\t\t\t<td valign=top id=field>1,234</td>\n"
                     "\t\t\t<td valign=top id=field colspan=2>a<br><b></td>\n"
                     "\t\t\t<td valign=top id=field>&#x25A1</td>\n"
                     "\t\t</tr>\n\t<tr>\n\t\t</tr>\n</table>\n");
}

// The callback and the calc refer back to the object that owns the grid, which makes reference
// cycles. Each object is dropped with a cell hit and after a row was removed.
TEST_F(GridStructure, IsFreedWithItsOwner)
{
    runObject(R"(<Grid grid edit=vet><Column/><Row.default><Cell kind=$tick calc={grid.rows}/></Row.default></Grid>
        vague vet(native g, int row, int idx, vague old, vague now) { return now; }
        void use() { grid += 0; grid += 0; grid.hitCell = $(0, 0); grid -= 1; }
        void churn() { for (int i = 0; i < 20; ++i) new Self().use(); })");
    const auto holdersAfterChurn = [this] {
        call("churn");
        Collector::collect();
        return Collector::holderCount();
    };
    // The first round may leave holders that are created once. Comparing it with a second round
    // singles out what each of the 20 objects would leave behind.
    const size_t first = holdersAfterChurn();
    EXPECT_EQ(holdersAfterChurn(), first);
}

} // namespace
} // namespace zun::test
