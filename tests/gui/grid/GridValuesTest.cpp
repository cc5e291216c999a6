// A grid's calculation, its edit handler, and its records.

#include "gui/grid/GridTest.h"

namespace zun::test {
namespace {

using testing::ElementsAre;
using GridValues = GridTest;

// `grid += i` makes rows from Row.default, and its key names the list in the record that fills
// them, one entry to a row.
constexpr char LINES[] = R"(<Column/><Column kind=$number precision=0/>
    <Row lock=true><Cell value="Item"/><Cell key=$total/></Row>
    <Row.default key=$lines><Cell key=$item/><Cell key=$count/></Row.default>)";

// A sweep visits the cells once, row by row from the left. So early reads late before late is
// worked out and lags one sweep behind: null and 2 after the first sweep, 2 and 3 after the
// second. Changing input alone starts no sweep.
TEST_F(GridValues, CalculatesInOneSweepFromTheFirstPaintOn)
{
    runGrid("", R"(<Row><Cell early calc={late.value}/><Cell input value=2/></Row>
                   <Row><Cell colSpan=2 dim={input.value == 3}/><Cell where calc={grid.recalc}/>
                        <Cell late calc={input.value}/></Row>)",
            "", "sys.print(late.value);");
    EXPECT_EQ(out(), "null");
    EXPECT_EQ(value(0, 0) + value(1, 3), "null2");
    // While a sweep runs, recalc holds the cell being worked out, and null afterwards. The column
    // is 2, not 1, because the cell before it spans two.
    EXPECT_EQ(get("where", "value"), "$(1, 2)");
    EXPECT_EQ(get("grid", "recalc"), "null");

    set("input", "value", "3");
    EXPECT_EQ(value(1, 3), "2");
    set("grid", "recalc", "true");
    EXPECT_EQ(value(0, 0) + value(1, 3), "23");
    EXPECT_TRUE(cell(1, 0).getDim());
    EXPECT_EQ(out(), "");
}

TEST_F(GridValues, RecalcInTheMarkupCancelsTheFirstPass)
{
    runGrid("recalc=true", "<Row><Cell calc={1}/></Row>");
    EXPECT_EQ(value(0, 0), "null");
}

// drop() removes row 0 while the sweep is in it, so the row with calc={1} moves up to index 0 and
// must still get its turn. fail() then leaves the cell to its right, by now (1, 1), without a
// value.
TEST_F(GridValues, AThrowEndsTheSweepButARemovedRowSkipsNothing)
{
    runGrid("", R"(<Row><Cell calc={drop()}/></Row> <Row><Cell calc={1}/></Row>
                   <Row><Cell calc={fail()}/><Cell calc={2}/></Row>)",
            R"(int drop() { grid -= 0; return 0; } int fail() { throw new Exception("no sum"); })");
    EXPECT_THAT(errors(), ElementsAre("no sum"));
    EXPECT_EQ(value(0, 0) + value(1, 1), "1null");
    EXPECT_EQ(get("grid", "recalc"), "null");
}

// What the handler returns is stored, not what was typed: 5 becomes 50. The total is still 1 + 2 =
// 3 at modified and at calc, and 50 + 2 = 52 by postCalc. Tab then passes over the locked cell (1,
// 0).
TEST_F(GridValues, AnEditPassesTheHandlerThenFiresItsEventsAndTheTotalsFollow)
{
    runGrid("edit=vet", R"(<Column/><Column kind=$number precision=0/>
        <Row><Cell lock=true/><Cell a value=1/></Row> <Row><Cell lock=true/><Cell b value=2/></Row>
        <Row lock=true><Cell/><Cell sum calc={a.value@int + b.value@int}/></Row>)",
            R"(vague vet(native g, int row, int idx, vague old, vague now) {
                   sys.print("vet", row, idx, ":", old, ">", now, " "); return now@int * 10; }
               void react(symbol event) { if (event != $hitCell) sys.print(sum.value, " "); })");
    enter(0, 1, "5");
    EXPECT_EQ(out(), "hitCell0,1 vet01:1>5 modified0,1 3 calc 3 postCalc 52 hitCell1,1 ");
    EXPECT_EQ(cell(2, 1).getFace().caption.text, "52");
}

TEST_F(GridValues, AnEditRunsTheMaintainPass)
{
    runForm("<Grid grid><Row><Cell a/></Row></Grid> <Button ok enable={a.value != null}/>");
    EXPECT_EQ(get("ok", "enable"), "false");
    enter(0, 0, "x");
    EXPECT_EQ(get("ok", "enable"), "true");
}

// Returning $ignore, the old value or the text "ignore" cancels: the value stays and no modified
// event fires. A returned null is stored like other values, and after a throw the typed text goes
// in.
TEST_F(GridValues, TheHandlerCancelsOrFails)
{
    runGrid("edit=vet", R"(<Column/><Row><Cell value="old"/></Row>)", R"(
        vague vet(native g, int row, int idx, vague old, vague now) {
            if (now == "throw") throw new Exception("refused");
            if (now == "null") return null;
            if (now == "symbol") return $ignore;
            if (now == "same") return old;
            return now;
        })");
    for (const char* text : {"symbol", "same", "ignore"}) {
        enter(0, 0, text);
        EXPECT_EQ(out() + value(0, 0), "hitCell0,0 \"old\"") << text;
    }
    enter(0, 0, "null");
    EXPECT_EQ(value(0, 0), "null");
    enter(0, 0, "throw");
    EXPECT_THAT(errors(), ElementsAre("refused"));
    EXPECT_EQ(value(0, 0), "\"throw\"");
}

// The void handler still runs and the entry is stored as typed; its signature is reported at the
// first entry and not again at the second. The handler few takes one argument, and there both
// entries report an error.
TEST_F(GridValues, AHandlerOfAnotherShapeLosesNoEntry)
{
    runGrid("edit=odd", "<Column/><Row><Cell/></Row>",
            R"(void odd(native g, int row, int idx, vague old, vague now) { sys.print("called "); }
               void few(native g) {} <Grid other edit=few/> void rename() { gui.set(grid, $edit, gui.get(other, $edit)); })");
    enter(0, 0, "a");
    EXPECT_THAT(errors(), ElementsAre("grid edit expects signature: vague odd(native grid, int row, int idx, "
                                      "vague oldVal, vague newVal)"));
    EXPECT_THAT(out(), Like("...called modified..."));
    enter(0, 0, "b");
    EXPECT_EQ(value(0, 0) + err(), "\"b\"");

    call("rename");
    for (const QString text : {"c", "d"}) {
        enter(0, 0, text);
        EXPECT_FALSE(errors().isEmpty());
        EXPECT_EQ(value(0, 0), '"' + text + '"');
    }
}

TEST_F(GridValues, BindsLinesAndSavesThemBack)
{
    runGrid("", QString(LINES) + R"(<Row key=null><Cell key=$total value="kept"/></Row>)",
            R"(map order = [$total=>7, $lines=>[[$item=>"nut", $count=>3], [$item=>"bolt", $count=>4]]];
               void load() { gui.bind(grid, order); } void store() { gui.save(grid, order); sys.print(order); }
               void clear() { gui.bind(grid, null); })",
            "for (int i = 1; i <= 3; ++i) grid += i;");
    call("load");
    call("load");
    EXPECT_EQ(out(), "bind bind ");
    // Two lines fill two of the three rows, so row 3 stays null. Row 4 has key=null and is left
    // out, although its cell's key $total is in the record.
    EXPECT_EQ(value(0, 1) + value(1, 0) + value(2, 1) + value(3, 0) + value(4, 0), R"(7"nut"4null"kept")");

    enter(2, 1, "9");
    type("washer");
    out();
    call("store"); // while the typed text is still in the editor
    // Saving first takes over the text in the open editor, events included, and then writes the
    // record. Row 3 had no entry in the list, so one is added.
    EXPECT_EQ(out(),
              R"(modified3,0 calc postCalc save [$lines=>[[$count=>3, $item=>"nut"], [$count=>9, $item=>"bolt"], )"
              R"([$count=>null, $item=>"washer"]], $total=>7])");

    call("clear");
    EXPECT_EQ(out(), "bind ");
    // Binding null empties the keyed cells, here even the one in the key=null row, while the
    // keyless "Item" stays.
    EXPECT_EQ(value(0, 0) + value(0, 1) + value(1, 0) + value(4, 0), R"("Item"nullnullnull)");
}

// Both rows write to one record under $r, so the later n stands; with indexed they get one apiece,
// in a list. The third row's type is rejected once the row has a key.
TEST_F(GridValues, SavingMakesOneRecordForAKeyUnlessTheGridIsIndexed)
{
    runGrid("", R"(<Row key=$r type=Self><Cell key=$n value=1/></Row> <Row key=$r type=Self><Cell key=$n value=2/></Row>
                   <Row odd key=null type=int><Cell key=$n/></Row>)",
            R"(int n; void store() { map m = map(); gui.save(grid, m); sys.print(m); })");
    call("store");
    EXPECT_THAT(out(), Like("save [$r=>[@Test... n=>2, ...]]"));
    set("grid", "indexed", "true");
    call("store");
    EXPECT_THAT(out(), Like("save [$r=>[[@Test... n=>1, ...], [@Test... n=>2, ...]]]"));
    set("odd", "key", "$odd");
    call("store");
    EXPECT_THAT(errors(), ElementsAre("invalid record type: int"));
}

// A bind discards what was typed, which belonged to the previous record. A plain set of the value
// shows in an untouched editor, but gives way to text typed there.
TEST_F(GridValues, TypingNeverLandsInTheNextRecord)
{
    runGrid("", R"(<Column/><Column/><Row><Cell name key=$name/><Cell paid key=$paid kind=$tick/></Row>)",
            R"(void load() { gui.bind(grid, [$name=>"second", $paid=>false]); })");
    clickCell(0, 0);
    type("first");
    call("load");
    EXPECT_EQ(editorText(), "second");
    clickCell(0, 1);
    call("load");
    click(widget("after"));
    EXPECT_EQ(value(0, 0) + value(0, 1), "\"second\"false");

    clickCell(0, 0);
    set("name", "value", "\"third\"");
    EXPECT_EQ(editorText(), "third");
    type("typed");
    set("name", "value", "\"fourth\"");
    click(widget("after"));
    EXPECT_EQ(value(0, 0), "\"typed\"");
}

} // namespace
} // namespace zun::test
