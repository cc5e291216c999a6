// What long tables cost: to scroll, against short ones and against Qt's own view, and to open, sort and select in.

#include "Scripts.h"
#include "parse/node/value/NumberNodes.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/WindowHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

constexpr int SHORT_TABLE = 1000;
constexpr int LONG_TABLE = 100'000;
constexpr int COLUMNS = 6;

// All texts are equally long, so that only the number of rows differs.
constexpr char ORDERS[] = R"(
    <Frame frame width=760 height=600><Panel><Layout.grid/><Table t SOURCE multiSelect=true format=[
        [$key => $a, $width => 120], [$key => $b, $width => 120], [$key => $c, $width => 120], [$key => $d, $width => 120],
        [$key => $e, $width => 120], [$key => $f, $width => 120]]/></Panel></Frame>
    vector rows = vector();
    int cell(int row, int col) { return 1000000 + (row * 7919 + col) % 100003; }
    void fill(int count) {
        for (int i = 0; i < count; ++i)
            sys.append(rows, map($a => "A" + cell(i, 0), $b => cell(i, 1), $c => cell(i, 2), $d => cell(i, 3),
                                 $e => cell(i, 4), $f => cell(i, 5)));
    }
    vague served(native table, symbol cmd, int row, int col) {
        if (cmd == $rows) return sys.length(rows);
        if (cmd == $cols) return 6;
        return cell(row, col);
    }
    void open() { t.data = rows; frame.visible = true; }
    void sort() { t.sortAscend = $a; }
    void selectHalf() {
        vector half = vector();
        for (int i = 0; i < sys.length(rows); i += 2) sys.append(half, i);
        t.select = half;
    }
    void close() { frame.visible = false; })";

// Up to the end of the paint that follows.
double secondsFor(const std::function<void()>& action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e9;
}

// Steps of so many pixels, in several parts of the view.
double secondsPerStep(QTableView& view, int pixels)
{
    constexpr int PLACES = 5;
    constexpr int STEPS = 5;
    // The bar is expected to count in pixels, as the scroll mode in plainSecondsPerStep makes it
    // do.
    QScrollBar& bar = *view.verticalScrollBar();
    double seconds = 0;
    for (int place = 0; place < PLACES; ++place) {
        // The jump itself is not counted. A maximum of 1000 gives the places 0, 200, 400, 600 and
        // 800, never the end, where the bar would cut a step short and leave nothing to paint.
        secondsFor([&] { bar.setValue(bar.maximum() / PLACES * place); });
        for (int step = 0; step < STEPS; ++step)
            seconds += secondsFor([&] { bar.setValue(bar.value() + pixels); });
    }
    // The mean of all 25 steps.
    return seconds / (PLACES * STEPS);
}

// `source` becomes an attribute of the table: empty for a table that has only its data, or
// "model=served" for one that asks served() for each cell. The rows are made here but not shown,
// so opening can be timed apart.
Value makeOrders(const char* source, int count)
{
    Value form = makeObject(QString(ORDERS).replace("SOURCE", source));
    call(form, "fill", {IntNode::create(count)});
    return form;
}

// Takes the table from the host's last window, so callers close one form before they open another.
// The reference is good only while that table exists.
QTableView& open(const Value& form)
{
    secondsFor([&] { call(form, "open"); });
    return *WindowHost::instance().windows().last()->findChild<QTableView*>();
}

// Gives numbers by the same formula as cell() in ORDERS, so that both views draw similar texts.
// The largest product, 99,999 * 7919, is about 792 million and fits an int. Other roles get an
// empty value, which leaves Qt its defaults.
class PlainModel final : public QAbstractTableModel {
    int rowCount(const QModelIndex&) const override { return LONG_TABLE; }
    int columnCount(const QModelIndex&) const override { return COLUMNS; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QString::number(1000000 + (index.row() * 7919 + index.column()) % 100003)
                                       : QVariant();
    }
};

// In the same kind of window, with cells of the same size.
double plainSecondsPerStep(int pixels)
{
    // Declared before the window, so that it is destroyed after it.
    PlainModel model;
    InnerWindow window;
    auto* view = new QTableView;
    view->verticalHeader()->hide();
    // The usual minimum follows the style and might keep rows from being as low as 20 pixels, so
    // it is lowered first.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setDefaultSectionSize(120);
    view->setVerticalScrollMode(QTableView::ScrollPerPixel);
    view->setModel(&model);
    window.setContent(view);
    window.resize(760, 600);
    secondsFor([&] { window.show(); });
    return secondsPerStep(*view, pixels);
}

void tableScrollStep(benchmark::State& state, const char* source, int pixels)
{
    // The rows are generated once, before the loop. Each iteration only opens and closes the two
    // forms.
    const Value forms[] = {makeOrders(source, SHORT_TABLE), makeOrders(source, LONG_TABLE)};
    double best[] = {1e9, 1e9};
    double plain = 1e9;
    for (auto _ : state) {
        // Short, long and plain tables take turns, so that a slow spell of the machine affects
        // them alike. The best step of each is kept.
        for (const int i : {0, 1}) {
            best[i] = std::min(best[i], secondsPerStep(open(forms[i]), pixels));
            call(forms[i], "close");
        }
        plain = std::min(plain, plainSecondsPerStep(pixels));
    }
    // If the long table takes 2 ms a step and the short one 1 ms, this is 2. A value near 1 means
    // that the number of rows does not matter.
    state.counters["againstShort"] = best[1] / best[0];
    state.counters["againstPlainView"] = best[1] / plain;
    state.counters["msPerStep"] = best[1] * 1000;
}
// In the plain view 20 pixels are one row, and 600 are the window's full height, so such a step
// brings in an entirely new set of rows.
BENCHMARK_CAPTURE(tableScrollStep, dataRow, "", 20)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableScrollStep, dataPage, "", 600)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableScrollStep, modelRow, "model=served", 20)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableScrollStep, modelPage, "model=served", 600)->Iterations(10)->Unit(benchmark::kMillisecond);

void longTableWaits(benchmark::State& state)
{
    std::map<std::string, double> best;
    for (auto _ : state) {
        // A new form each time, because the last one is already sorted and has its selection.
        const Value form = makeOrders("", LONG_TABLE);
        // The order matters: open() hands the table its data, which the other two work on, and the
        // selection is made in the sorted table.
        for (const char* method : {"open", "sort", "selectHalf"}) {
            // Inserts 1e9 only the first time. Later iterations get the stored time back, so the
            // minimum is over all of them.
            double& seconds = best.try_emplace(method, 1e9).first->second;
            seconds = std::min(seconds, secondsFor([&] { call(form, method); }));
        }
        call(form, "close");
    }
    for (const auto& [method, seconds] : best)
        state.counters[method + "Ms"] = seconds * 1000;
}
BENCHMARK(longTableWaits)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zun::bench
