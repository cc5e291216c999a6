// What the user does with a grid: its editors, the keys, the mouse, and dragging borders.

#include "gui/field/GlyphButton.h"
#include "gui/grid/GridTest.h"
#include "gui/list/ZunComboBox.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Theme.h"

#include <QHelpEvent>
#include <QRandomGenerator>
#include <QTabBar>
#include <QToolTip>

namespace zun::test {
namespace {

using testing::ElementsAre;

// A default column is 100 wide and a default row 20 high, so without other sizes the cell in row
// 1, column 2 starts at (200, 20). The click points, drag points and rectangles in the tests below
// are worked out from that.
constexpr char THREE_COLUMNS[] = "<Column/><Column/><Column/>";

// The inherited out() hands over what was printed since its previous call. An expectation on it
// therefore uses up the log, and adding or moving one changes what the next one sees.
class GridInput : public GridTest {
protected:
    // The order of the parameters differs from runGrid, which takes the grid's properties first.
    // Here they come last, because most tests need just rows.
    void runCells(const QString& rows, const QString& members = {}, const QString& properties = {})
    {
        runGrid(properties, THREE_COLUMNS + rows, members);
    }

    // The cell that is active after each key.
    QString walk(std::initializer_list<Qt::Key> keys)
    {
        // A key that leaves no cell active adds an empty entry. "3,1 3,2 " with its trailing blank
        // thus means that the third key left the grid, and a single key that leaves it gives "".
        QStringList path;
        for (const Qt::Key key : keys) {
            // Key_Backtab is a shorthand in the key lists; what is sent is Tab with Shift held.
            key == Qt::Key_Backtab ? press(Qt::Key_Tab, Qt::ShiftModifier) : press(key);
            path += activeCell();
        }
        return path.join(' ');
    }

    ZunComboBox* combo() const { return widget<ZunComboBox>("grid"); }

    // The popup must already be open, which a click on a combo cell brings about. The assertion
    // returns from this helper alone, so after a failure the calling test still runs on.
    void pick(int row)
    {
        ASSERT_TRUE(combo()->isPopupShowing());
        // visualRect answers in coordinates of the viewport, so both mouse events go to the
        // viewport and not to the view itself.
        const QPoint entry = combo()->view()->visualRect(combo()->model()->index(row, 0)).center();
        hover(combo()->view()->viewport(), entry);
        click(combo()->view()->viewport(), entry);
    }

    QString toolTipAt(const QPoint& point, Qt::KeyboardModifiers modifiers = {})
    {
        // A help event carries no keyboard modifiers, so they can reach the panel through the
        // mouse move alone, which has to be sent first. Both events are delivered before sendEvent
        // returns, so the text can be read straight away.
        QMouseEvent move(QEvent::MouseMove, point, panel()->mapToGlobal(point), Qt::NoButton, {}, modifiers);
        QHelpEvent help(QEvent::ToolTip, point, panel()->mapToGlobal(point));
        QCoreApplication::sendEvent(panel(), &move);
        QCoreApplication::sendEvent(panel(), &help);
        return QToolTip::text();
    }
};

// Seven of the cells are no stop for Tab or are missing: the locked 0,1, the empty row 1, the
// dimmed 2,0, the icon 2,2 and the whole locked last row. Tab steps over all of them in both
// directions, and past either end the focus goes to the neighbouring field.
TEST_F(GridInput, TabWalksTheUnlockedCellsOfEveryKindAndThenLeaves)
{
    runCells(R"(<Row><Cell/><Cell lock=true/><Cell kind=$number/></Row> <Row/>
                <Row><Cell dim=true/><Cell kind=$textArea/><Cell kind=$icon/></Row>
                <Row><Cell kind=$tick value=true/><Cell kind=$combo/><Cell kind=$date link={sys.print("link")}/></Row>
                <Row lock=true><Cell/></Row>)");
    clickCell(0, 0);
    using enum Qt::Key;
    EXPECT_EQ(walk({Key_Tab, Key_Tab, Key_Tab, Key_Tab, Key_Tab}), "0,2 2,1 3,0 3,1 3,2");
    EXPECT_EQ(walk({Key_Backtab, Key_Backtab, Key_Backtab, Key_Backtab, Key_Backtab}), "3,1 3,0 2,1 0,2 0,0");
    // Walking over the tick must not toggle it, and walking over the date with a link must not
    // follow the link.
    EXPECT_FALSE(out().contains(QRegularExpression("modified|link")));
    // The field behind the grid must not get the focus even for a moment while Tab moves between
    // cells, since its own handlers would run.
    EXPECT_EQ(call("timesAfterWasEntered"), "0");
    EXPECT_EQ(walk({Key_Backtab}), "");
    EXPECT_TRUE(widget("before")->hasFocus());

    clickCell(3, 0);
    EXPECT_EQ(walk({Key_Tab, Key_Tab, Key_Tab}), "3,1 3,2 ");
    EXPECT_TRUE(widget("after")->hasFocus());
    EXPECT_EQ(editor(), nullptr);
}

// The vertical keys stay in their column and look for the next cell that can be edited. From 0,1
// Return lands on 3,1, because 1,1 is covered by the span of 1,0 and 2,1 is locked.
TEST_F(GridInput, ArrowsAndEnterMoveFromTheNumberEditorOnly)
{
    runCells(R"(<Cell.default kind=$number precision=0/>
                <Row><Cell value=12/><Cell value=34/></Row> <Row><Cell colSpan=2/></Row>
                <Row><Cell/><Cell lock=true/></Row> <Row><Cell kind=$text/><Cell/></Row>)");
    clickCell(0, 0);
    using enum Qt::Key;
    EXPECT_EQ(walk({Key_Right, Key_Right}), "0,0 0,1") << "the first only takes the caret to the end";
    type("5");
    // The second Down and the second Up find no further cell in column 1, so the position stays
    // and the editor is not left.
    EXPECT_EQ(walk({Key_Return, Key_Down, Key_Up, Key_Up, Key_Left}), "3,1 3,1 0,1 0,1 0,0");
    EXPECT_EQ(value(0, 1), "5");
    // 3,0 is a text cell, whose editor keeps Up and Right for itself; the cell stays active
    // although there are cells above it and beside it.
    EXPECT_EQ(walk({Key_Down, Key_Enter, Key_Down, Key_Up, Key_Right}), "1,0 2,0 3,0 3,0 3,0");
}

// The first half opens and leaves each of the eight cells without typing, the second half types
// into the first seven. Values such as 3.14159, which has more places than a typed number keeps,
// show whether leaving an editor stores its text without need.
TEST_F(GridInput, PassingThroughChangesNothingAndTypingStoresByKind)
{
    runCells(R"(<Row><Cell value=7/><Cell kind=$number value=3.14159/><Cell kind=$number value=-5/></Row>
        <Row><Cell kind=$date value={sys.date(2024, 2, 9, 13, 30)}/><Cell kind=$time value=65/><Cell kind=$textArea value=1/></Row>
        <Row><Cell kind=$number format="0.0"/><Cell/></Row>)");
    clickCell(0, 0);
    for (int i = 0; i < 8; ++i)
        press(Qt::Key_Tab);
    EXPECT_FALSE(out().contains("modified"));
    // No message box may have come up: -5 lies below 0, the lower bound of a cell that sets no
    // min, but it was there before and nobody typed it.
    EXPECT_EQ(topWindow()->title(), "Form");

    clickCell(0, 0);
    // The texts follow the order of the cells, as each Tab opens the cell for the next one. A
    // carriage return stands for the Return key, which in the text area starts a new line and does
    // not move on.
    for (const char* text : {"8", "2.718", "4", "2025-01-31", "1:02:03", "two\rlines", "1.25"}) {
        for (const QChar letter : QString(text))
            letter == '\r' ? press(Qt::Key_Return) : type(letter);
        press(Qt::Key_Tab);
    }
    // The cell without a kind stores a string, the number cells round 2.718 to 2.72 and turn 4
    // into 4.0, and the time cell stores seconds: 1:02:03 is 3600 + 120 + 3 = 3723.
    EXPECT_EQ(value(0, 0) + value(0, 1) + ' ' + value(0, 2) + ' ' + value(1, 1), "\"8\"2.72 4.0 3723");
    EXPECT_EQ(cell(1, 0).getFace().caption.text, "2025-01-31");
    EXPECT_EQ(cell(1, 2).getValue()->toString(), "two\nlines");
    EXPECT_EQ(value(2, 0), "1.25") << "the format rounds only what shows";

    clickCell(0, 1);
    press(Qt::Key_Delete);
    press(Qt::Key_Tab);
    // An emptied number is stored as null and not as 0.
    EXPECT_EQ(value(0, 1), "null");
}

TEST_F(GridInput, ANumberOutOfRangeIsRefusedVisibly)
{
    runCells("<Row kind=$number max=10><Cell/><Cell value=1/></Row>");
    enter(0, 0, "99");
    auto* box = qobject_cast<MessageBox*>(topWindow());
    ASSERT_TRUE(box);
    EXPECT_THAT(box->message().text, Like("Value 99.00 greater than allowed max..."));
    click(buttonOf(box, "OK"));
    EXPECT_EQ(topWindow()->title(), "Form");
    // After the message the cell holds the bound, 10, in place of the 99 typed, and the move to
    // the next cell has still taken place.
    EXPECT_EQ(value(0, 0) + ' ' + activeCell() + ' ' + editorText(), "10.0 0,1 1.00");
}

// The calculator is a window of its own, so opening it takes the focus from the cell without
// ending the edit. Cancel returns to the same cell; OK stores the result and moves on as a key
// would.
TEST_F(GridInput, TheCalculatorKeepsItsCellOpenAndItsResultNeverStrays)
{
    runCells("<Row kind=$number><Cell key=$n/><Cell key=$n/></Row>", "void load() { gui.bind(grid, [$n=>1]); }");
    clickCell(0, 0);
    click(widget<GlyphButton>("grid"));
    ASSERT_NE(topWindow()->title(), "Form");
    click(buttonOf(topWindow(), "Cancel"));
    EXPECT_EQ(activeCell(), "0,0");

    click(widget<GlyphButton>("grid"));
    click(buttonOf(topWindow(), "7"));
    click(buttonOf(topWindow(), "OK"));
    EXPECT_EQ(value(0, 0) + ' ' + activeCell(), "7.0 0,1");

    click(widget<GlyphButton>("grid"));
    // Both cells have the key $n, so this loads new data into the very cell for which the
    // calculator is open. The calculator has to close, or its result would later land on a value
    // it was not computed from.
    call("load");
    EXPECT_EQ(topWindow()->title(), "Form");
    type("3");
    click(widget<GlyphButton>("grid")); // now the commit button
    EXPECT_EQ(value(0, 1), "3.0");
    // 0,1 is the last cell, so committing it passes the focus on to the field behind the grid.
    EXPECT_TRUE(widget("after")->hasFocus());
}

// A tick has no text to finish, so the value is stored with the click or the space bar itself. The
// edit callback still decides: for column 1 it answers $ignore and the value stays.
TEST_F(GridInput, ATickTogglesAtOnce)
{
    runCells(
        "<Row kind=$tick><Cell/><Cell value=true/></Row>",
        "vague vet(native g, int row, int idx, vague old, vague now) { if (idx == 1) return $ignore; return now; }",
        "edit=vet");
    clickCell(0, 0);
    EXPECT_EQ(out() + value(0, 0), "hitCell0,0 modified0,0 calc postCalc true");
    // The order of the events differs from the click: there the cell is hit first and then
    // modified, here it is already open and is reported as hit again after the change.
    press(Qt::Key_Space);
    EXPECT_EQ(out() + value(0, 0) + activeCell(), "modified0,0 calc postCalc hitCell0,0 false0,0");
    clickCell(0, 1);
    clickCell(0, 1);
    EXPECT_EQ(out() + value(0, 1), "hitCell0,1 hitCell0,1 true");
    // The button in the open editor has to agree with the refused value, not with the clicks.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(editor())->isChecked());
}

// The row mixes three cases for a combo: a value from the list, a value that is not in it, and no
// value. The second row takes its entries from a callback and, in its last cell, has none at all.
TEST_F(GridInput, ACombosChoiceCommitsAtOnceAndNeverComesFromAnotherCell)
{
    runCells(R"(<Row kind=$combo data=["a", "b", "c"]><Cell value="a"/><Cell value="other"/><Cell/></Row>
                <Row kind=$combo><Cell model=sizes value="size1"/><Cell/></Row>)",
             R"(vague sizes(native combo, symbol cmd, int idx) { if (cmd == $count) return 3; return "size" + idx; }
                void maintain() { gui.maintain(grid); })");
    clickCell(0, 0);
    pick(2);
    // No Tab or Return was needed, and the cell remains active after its value is stored.
    EXPECT_EQ(out() + value(0, 0) + activeCell(), "hitCell0,0 modified0,0 calc postCalc hitCell0,0 \"c\"0,0");
    EXPECT_FALSE(combo()->isPopupShowing());

    press(Qt::Key_Tab);
    // This runs while 0,1 is open with "other", which the list lacks. Refreshing the entries must
    // not replace it by one of them.
    call("maintain");
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    // The two cells behave differently on passing through: the unlisted "other" is kept, while the
    // cell without a value takes the first entry, "a".
    EXPECT_EQ(value(0, 1) + value(0, 2), R"("other""a")");

    EXPECT_EQ(combo()->currentText(), "size1");
    press(Qt::Key_Down);
    // Down in the closed combo selects the next entry of the model and stores it at once, from
    // size1 to size2.
    EXPECT_EQ(value(1, 0), "\"size2\"");
    press(Qt::Key_Tab);
    // The last cell has neither data nor a model, so the entries of the cell before must be gone;
    // leaving it then keeps null.
    EXPECT_EQ(combo()->count(), 0);
    press(Qt::Key_Tab);
    EXPECT_EQ(value(1, 1), "null");
}

// The row's area is 51 high with its closing line. The number editor is 21 high and sits at the
// bottom, 30 + 21 = 51; the tick is 19 high and centred, (51 - 19) / 2 = 16; the text editor fills
// the whole height.
TEST_F(GridInput, EditorsKeepTheirHeightInATallRow)
{
    runCells(R"(<Row size=50 kind=$number><Cell align=$south/><Cell kind=$tick value=true/><Cell kind=$text/></Row>)");
    clickCell(0, 0);
    EXPECT_EQ(editor()->geometry(), QRect(0, 30, 100, 21));
    press(Qt::Key_Tab);
    EXPECT_EQ(editor()->geometry(), QRect(101, 16, 99, 19));
    press(Qt::Key_Tab);
    EXPECT_EQ(editor()->geometry(), QRect(200, 0, 101, 51));
}

// The dimmed cell swallows the click, so its link stays silent and 0,0 stays open. The locked
// cell, the link and the icon do close the editor; of these the icon alone is reported as hit.
TEST_F(GridInput, ClicksOnCellsThatOpenNoEditor)
{
    runCells(R"(<Row><Cell/><Cell lock=true/><Cell dim=true link={sys.print("dimmed ")}/></Row>
                <Row><Cell link={sys.print("link ")}/><Cell kind=$icon value=1/></Row>)");
    clickCell(0, 0);
    clickCell(0, 2);
    EXPECT_EQ(out() + activeCell(), "hitCell0,0 0,0");
    clickCell(0, 1);
    clickCell(1, 0);
    clickCell(1, 1);
    EXPECT_EQ(out(), "link hitCell1,1 ");
    EXPECT_EQ(editor(), nullptr);

    set("grid", "hitCellAll", "true");
    // Row 1 has two cells, so this point in the third column lies on the panel but in no cell.
    const QPoint outside(250, 30);
    click(panel(), outside);
    clickCell(0, 1);
    clickCell(1, 0);
    clickCell(0, 0);
    click(panel(), outside);
    // With hitCellAll the locked cell and the link are reported too. The first click outside
    // prints nothing, as no editor is open; the last one closes 0,0 and is reported without a
    // position.
    EXPECT_EQ(out(), "hitCell0,1 link hitCell1,0 hitCell0,0 hitCell ");

    set("grid", "enable", "false");
    set("grid", "hitCell", "$(0, 0)");
    // In a disabled grid, setting hitCell from a script reports nothing either.
    EXPECT_EQ(out(), "");
}

// An open editor holds text that the cell does not have yet. Each way out must store it before any
// action runs, because the actions print a.value. The dialog is not modal, so that a click in the
// other frame can be one of the ways.
TEST_F(GridInput, TypedTextIsStoredHoweverTheUserLeaves)
{
    runObject(R"(<App app><Frame width=700 height=500/></App>
        <Frame other x=400 y=50 width=200 height=100><Panel><Field.text field/></Panel></Frame>
        <Dialog dialog x=20 y=50 width=300 height=150 modal=false><Panel>
            <Grid grid><Column/><Row><Cell a/></Row></Grid> <Button ok title="OK" action={sys.print(a.value)}/>
            <Pane.tabbed tabs><Tab title="A"/><Tab title="B" action={sys.print(a.value)}/></Pane.tabbed>
            <Pane.accordion stack><Tab title="C" action={sys.print(a.value)}/></Pane.accordion>
        </Panel></Dialog>)",
              "dialog.enter = ok; gui.run(app); other.visible = true; dialog.visible = true;");
    // Closing has to come last, since the loop clicks into the dialog's grid again for each entry.
    const std::pair<QString, std::function<void()>> ways[] = {
        {"click", [&] { click(widget("ok")); }},
        {"enter", [] { press(Qt::Key_Return); }},
        {"tab", [&] { click(widget("tabs"), widget<QTabBar>("tabs")->tabRect(1).center()); }},
        {"header", [&] { click(widget<QAbstractButton>("stack")); }},
        {"window", [&] { click(widget("field")); }},
        {"closed", [&] { set("dialog", "visible", "false"); }},
    };
    for (const auto& [text, leave] : ways) {
        clickCell(0, 0);
        type(text);
        leave();
        EXPECT_EQ(get("a", "value"), text);
    }
    // Four of the ways run an action that prints the value just typed; the other frame and the
    // closing dialog print nothing.
    EXPECT_EQ(out(), "clickentertabheader");
}

// The edit callback runs after the next cell is chosen but before it opens, so it can remove the
// row being edited or the row the user is heading for.
TEST_F(GridInput, ScriptsMayRemoveRowsAndOpenCellsInTheMiddleOfAnEdit)
{
    runCells(R"(<Row><Cell value="0"/></Row> <Row><Cell value="1"/></Row> <Row><Cell value="2"/></Row>
                <Row><Cell value="3"/></Row> <Row><Cell value="4"/></Row> <Row.default/>)",
             R"(vague vet(native g, int row, int idx, vague old, vague now) { if (now == "self") grid -= row;
                                                                             if (now == "next") grid -= row + 1;
                                                                             return now; }
                void react(symbol event) { if (event == $postCalc && grid.modCell != null
                                               && gui.get(gui.getCell(grid, 0, 0), $value) == "stay") grid.hitCell = grid.modCell; }
                void insert() { grid += 0; } void remove() { grid -= 1; })",
             "edit=vet");
    enter(0, 0, "self");
    // Row 0 removed itself, so "modified" comes without a position. The next cell survives and
    // opens, by now as row 0 with the text "1".
    EXPECT_EQ(out() + editorText(), "hitCell0,0 modified calc postCalc hitCell0,0 1");
    type("next");
    press(Qt::Key_Tab);
    // The row with "2" was the target of the Tab and is gone, so no cell opens and activeCell()
    // adds nothing to the two values.
    EXPECT_EQ(value(0, 0) + value(1, 0) + activeCell(), R"("next""3")");
    enter(0, 0, "stay");
    // Without the callback the next row would open; at $postCalc it sets hitCell back to the
    // modified cell, and that wins.
    EXPECT_EQ(activeCell(), "0,0");

    call("insert");
    // A row inserted above moves the open editor down by 20 with its cell.
    EXPECT_EQ(editor()->y(), 20);
    call("remove");
    EXPECT_EQ(editor(), nullptr);
    // Removing the row of the open cell clears both references, so scripts do not see a cell that
    // has left the grid.
    EXPECT_EQ(get("grid", "hitCell") + get("grid", "modCell"), "nullnull");
}

TEST_F(GridInput, PointerAndToolTipTellWhatIsUnderTheMouse)
{
    runCells(
        R"(<Row><Cell tooltip="tip"/><Cell lock=true/><Cell link={1}/></Row> <Row><Cell kind=$tick/><Cell/></Row>)");
    // The shape is set while the mouse moves, so the hover has to come before the cursor is read;
    // the comma operator fixes that order.
    const auto cursorAt = [this](int x, int y) { return hover(panel(), QPoint(x, y)), panel()->cursor().shape(); };
    EXPECT_EQ(cursorAt(50, 10), Qt::IBeamCursor);
    EXPECT_EQ(cursorAt(150, 10), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(250, 10), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(50, 30), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(102, 10), Qt::SplitHCursor);
    EXPECT_EQ(cursorAt(150, 22), Qt::SplitVCursor);
    // The border at y = 20 can be grabbed 2 pixels below it but not 3, where the cell's own
    // pointer returns.
    EXPECT_EQ(cursorAt(150, 23), Qt::IBeamCursor);
    set("grid", "fixedHeight", "true");
    set("grid", "fixedWidth", "true");
    // This point lies next to both borders at once, so it proves that neither can be dragged any
    // more.
    EXPECT_EQ(cursorAt(101, 21), Qt::IBeamCursor);

    EXPECT_EQ(toolTipAt({50, 10}), "tip");
    // With Ctrl and Shift held the tip gives the origin of the cell under the mouse, not the mouse
    // position.
    EXPECT_EQ(toolTipAt({150, 30}, Qt::ControlModifier | Qt::ShiftModifier), "left=100, top=20");
}

// Dragging changes the current layout and not the size properties, so the next row laid out brings
// the declared sizes back.
TEST_F(GridInput, DraggedBordersHoldUntilARowComes)
{
    runCells(R"(<Row><Cell colSpan=2/><Cell/></Row> <Row><Cell/><Cell/><Cell colSpan=0/><Cell last/></Row>
                <Row><Cell colSpan=3/></Row> <Row.default/>)",
             "void add() { grid += 9; }");
    drag(panel(), {200, 10}, {230, 10});
    EXPECT_EQ(bounds(0, 2), QRect(230, 0, 100, 20));
    EXPECT_EQ(bounds(1, 1), QRect(100, 20, 130, 20));
    EXPECT_EQ(bounds(1, 2), QRect(230, 20, 0, 20)) << "a cell without width stays hidden";
    EXPECT_EQ(bounds(2, 0).width(), 330);
    drag(panel(), {230, 10}, {20, 10});
    // The first cell covers columns 0 and 1, whose inner line is at 100. A border keeps 10 pixels
    // from the line before it, so the drag to 20 ends at 110.
    EXPECT_EQ(bounds(0, 0).width(), 110) << "stops beside the line inside the span";

    clickCell(1, 0);
    type("typed");
    drag(panel(), {50, 39}, {50, 70}); // on the editor's own edge
    EXPECT_EQ(value(1, 0), "\"typed\"");
    // The border goes to where the mouse is released: from 40 to 70, although the mouse moved 31.
    EXPECT_EQ(bounds(2, 0), QRect(0, 70, 210, 20));
    drag(panel(), {50, 20}, {50, -30});
    // Row 0 is dragged beyond the top and keeps 10, so the height is 10 + 50 + 20 + 1 = 81.
    EXPECT_EQ(panel()->size(), QSize(211, 81));

    call("add");
    // The height is the same number for another reason: four rows of 20 and the closing line. The
    // width returns to three columns of 100.
    EXPECT_EQ(panel()->size(), QSize(301, 81));
    EXPECT_EQ(bounds(1, 0), QRect(0, 20, 100, 20));
}

// Every callback changes the grid at random while the user works in it.
TEST_F(GridInput, SurvivesScriptsThatChangeEverything)
{
    // meddle() does nothing until go() sets busy, so the grid is first built undisturbed. It may
    // call itself through the events it causes, but the depth counter stops that after two levels.
    // Ten of its forty draws change something. Its numbers come from its own seed, so a run can be
    // repeated: the first draw is 1 * 75 + 74 = 149.
    runCells(
        R"(<Row.default line key=$lines><Cell key=$a link={meddle()}/><Cell key=$b kind=$number dim={meddle() == 1}/>
                    <Cell kind=$tick/><Cell kind=$combo model=entries size=60/><Cell size=60 calc={meddle()}/></Row.default>)",
        R"(static int seed = 1; static int depth = 0; static boolean busy = false;
        static int next(int limit) { seed = (seed * 75 + 74) % 65537; return seed % limit; }
        int meddle() {
            if (!busy || depth > 1) return 0;
            ++depth;
            int row = next(grid.rows + 1) - 1;
            switch (next(40)) {
            case 0: case 1: if (grid.rows < 6) grid += row; break;
            case 2: if (row > 0) grid -= row; break;
            case 3: if (row >= 0 && gui.getCell(grid, row, 2) != null) grid.hitCell = list(row, next(3)); break;
            case 4: gui.bind(grid, [$lines=>[[$a=>"x", $b=>2]]]); break;
            case 5: gui.save(grid, map()); break;
            case 6: gui.bind(grid, null); break;
            case 7: if (row >= 0 && gui.getCell(grid, row, 3) != null) spare += gui.getCell(grid, row, 3); break;
            case 8: grid.visible = false; grid.visible = true; break;
            case 9: after.focus = true; break;
            }
            --depth;
            return next(9);
        }
        <Row spare/>
        void react(symbol event) { meddle(); }
        vague vet(native g, int row, int idx, vague old, vague now) { meddle(); return now; }
        vague entries(native combo, symbol cmd, int idx) { if (cmd == $count) return 2; return idx; }
        void onEditor(native source, symbol event) { meddle(); }
        <Field.text pattern event=onEditor/>
        void go() { for (native member in grid) gui.set(member, $event, gui.get(pattern, $event));
                    for (int i = 0; i < 4; ++i) grid += 0; busy = true; })",
        "edit=vet hitCellAll=true");
    call("go");
    // The fixed seed makes the user's steps repeatable as well, and the step number in the
    // assertion tells where to stop.
    QRandomGenerator random(9);
    const Qt::Key keys[] = {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Left, Qt::Key_Space, Qt::Key_5, Qt::Key_Return};
    for (int step = 0; step < 600; ++step) {
        const QPoint point(random.bounded(panel()->width()), random.bounded(panel()->height()));
        // A message box or calculator would block the grid for the remaining steps, so it is
        // hidden before any other input.
        if (topWindow()->isModal())
            topWindow()->hide();
        else if (step % 25 == 0)
            drag(panel(), {100, point.y()}, point);
        else if (random.bounded(3) == 0)
            click(panel(), point);
        else
            press(keys[random.bounded(6)]);
        const auto isOpen = [](const Ref<GuiComp>& member) { return member->peer()->isVisible(); };
        // Whatever the callbacks did, two editors must not be showing at the same time.
        ASSERT_LE(std::ranges::count_if(grid().members(), isOpen), 1) << step;
    }
    // Guards against a run that passes because the grid became empty or unreachable early on.
    EXPECT_GT(out().count("modified"), 20);
}

TEST_F(GridInput, Gallery)
{
    for (const bool large : {false, true}) {
        Theme::setLargeFont(large);
        runGrid("", R"(<Column size=170/> <Column kind=$combo data=["Box", "Pallet", "Piece"]/>
            <Column kind=$number align=$east precision=0 size=70/> <Column kind=$number align=$east format="$0,000.00"/>
            <Column kind=$date size=120/> <Column kind=$tick size=80/>
            <Row lock=true kind=$text bgColor="#e8edf5" size=26><Cell value="Item"/><Cell kind=$text value="Unit"/>
                <Cell value="Count"/><Cell value="Price"/><Cell value="Due"/><Cell kind=$text value="Packed"/></Row>
            <Row><Cell value="Hex bolts, galvanised, M8 x 40"/><Cell value="Box"/><Cell n value=12/><Cell p value=18.5/>
                 <Cell value={sys.date(2025, 2, 14)}/><Cell value=true title="yes"/></Row>
            <Row><Cell value="Data sheet" link={1}/><Cell value="Pallet"/><Cell value=1200/><Cell value=0.35/><Cell/><Cell/></Row>
            <Row dim=true><Cell value="Cancelled"/><Cell value="Piece"/><Cell value=3/><Cell value=7.0/><Cell/><Cell value=true/></Row>
            <Row size=60><Cell lock=true value="Remarks" align=$northWest/>
                 <Cell kind=$textArea colSpan=5 value="Deliver to the side gate before noon, and ring twice. The fork lift is out of order until the end of the month."/></Row>
            <Row lock=true><Cell colSpan=3 value="Total" align=$east bgColor=null egColor=null/>
                 <Cell bgColor="#fff6d8" calc={n.value@real * p.value@real}/></Row>)");
        const QString name = large ? "grid-large-" : "grid-";
        screenshot(name + "idle", widget("form"));
        clickCell(1, 0);
        // The names follow the six columns of row 1. Each picture is taken before the Tab, so it
        // shows the editor that its name says.
        for (const char* kind : {"text", "combo", "number", "price", "date", "tick"}) {
            screenshot(name + kind, panel());
            press(Qt::Key_Tab);
        }
        clickCell(4, 1);
        screenshot(name + "area", panel());
        // The total is computed from n and p, 12 * 18.5 = 222, and shown in the format of the
        // fourth column. The cell before it spans three columns, so its index is 3.
        EXPECT_EQ(cell(5, 3).getFace().caption.text, "$222.00");
        topWindow()->hide();
    }
}

} // namespace
} // namespace zun::test
