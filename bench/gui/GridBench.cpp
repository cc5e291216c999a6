// What a grid of 30 columns costs to fill, to bind and to calculate, and what its user waits for.

#include "Scripts.h"
#include "parse/node/value/NumberNodes.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/WindowHost.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

// Must be even, because the cells are made in pairs: 30 columns take 15 pairs, while 31 would get
// 32 cells.
constexpr int COLUMNS = 30;

// Used wherever layout and painting have to be finished, since the events of one turn can post
// more for the next.
void settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// Every other cell doubles the one before it, which it finds by its own position.
class ShownGrid {
public:
    ShownGrid()
    {
        QString cells;
        // For i = 2 this gives a cell with key k2 and value 2, and beside it a locked one that
        // calculates 4.
        for (int i = 0; i < COLUMNS; i += 2)
            cells += QString("<Cell key=$k%1 value=%1/><Cell lock=true calc={twice()}/>").arg(i);
        // In twice(), `grid.recalc` is read as a list of the row and column of the cell being
        // calculated, and the column less one is the cell to double. clear() takes rows from the
        // end, so the index it removes is always the last.
        m_form = makeObject(QString(R"(
            <Frame frame width=1000 height=700 visible=true><Pane.scroll><Grid grid indexed=true>
                %1 <Row.default key=$lines>%2</Row.default>
            </Grid></Pane.scroll></Frame>
            map record = map();
            int twice() { list at = grid.recalc@list; return 2 * gui.get(gui.getCell(grid, at[0]@int, at[1]@int - 1), $value)@int; }
            void fill(int rows, int position) { for (int i = 0; i < rows; ++i) grid += position; }
            void clear() { while (grid.rows > 0) grid -= grid.rows - 1; }
            void recalc() { grid.recalc = true; }
            void saveAndBind() { gui.save(grid, record); gui.bind(grid, record); }
            void close() { frame.visible = false; })")
                                .arg(QString("<Column size=60 kind=$number align=$east/>").repeated(COLUMNS), cells));
        settle();
    }

    // Hides the frame while the script object still exists, as m_form is released only after this
    // body.
    ~ShownGrid() { run("close"); }

    void fill(int64_t rows, int position = -1)
    {
        call(m_form, "fill", {IntNode::create(double(rows)), IntNode::create(position)});
    }

    void run(const char* method) { call(m_form, method); }

    // Looks in the host's last window, so the grid that is meant has to be the one shown most
    // recently. Nothing here checks that a scroll area was found.
    static QScrollBar& bar()
    {
        return *WindowHost::instance().windows().last()->findChild<QScrollArea*>()->verticalScrollBar();
    }

private:
    Value m_form;
};

void gridFill(benchmark::State& state, int position)
{
    ShownGrid grid;
    for (auto _ : state) {
        // Each iteration has to start from an empty grid, or the rows would pile up and the time
        // would no longer belong to state.range(). Clearing is therefore needed, but is kept out
        // of the time.
        grid.fill(state.range(), position);
        state.PauseTiming();
        grid.run("clear");
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range());
}

// The grid is filled once, before the timing, and the method then runs on the same rows again and
// again, so it must not change their number.
void gridFilled(benchmark::State& state, const char* method)
{
    ShownGrid grid;
    grid.fill(state.range());
    for (auto _ : state)
        grid.run(method);
    state.SetComplexityN(state.range());
}

// Runs 64, 256, 1024 and 4096 rows. Complexity() fits a growth curve to these times, for which
// each benchmark has to report its row count through SetComplexityN.
void rowCounts(benchmark::internal::Benchmark* runs)
{
    runs->RangeMultiplier(4)->Range(64, 4096)->Complexity()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(gridFill, atTheEnd, -1)->Apply(rowCounts);
BENCHMARK_CAPTURE(gridFill, atTheTop, 0)->Apply(rowCounts);
BENCHMARK_CAPTURE(gridFilled, recalc, "recalc")->Apply(rowCounts);
BENCHMARK_CAPTURE(gridFilled, saveAndBind, "saveAndBind")->Apply(rowCounts);

// From an empty window to the painted totals.
void gridOpen(benchmark::State& state)
{
    ShownGrid grid;
    for (auto _ : state) {
        grid.fill(200);
        grid.run("recalc");
        // Painting happens in the event turns, so this one belongs to the measured time. The one
        // after clearing is paused, since nobody waits for the emptied grid.
        settle();
        state.PauseTiming();
        grid.run("clear");
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(gridOpen)->Unit(benchmark::kMillisecond);

// A jump that paints the whole view, which must not depend on the number of rows.
void gridScrollPage(benchmark::State& state)
{
    ShownGrid grid;
    grid.fill(state.range());
    grid.run("recalc");
    // Finishes the layout and paint of the new rows, which the first jump would otherwise pay for,
    // and brings the bar's range up to date.
    settle();
    QScrollBar& bar = ShownGrid::bar();
    for (auto _ : state) {
        // Going from one end to the other changes the value each time, provided that the rows
        // overflow the view. With a maximum of 0 nothing would move.
        bar.setValue(bar.value() == 0 ? bar.maximum() : 0);
        settle();
    }
}
BENCHMARK(gridScrollPage)->Arg(200)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zun::bench
