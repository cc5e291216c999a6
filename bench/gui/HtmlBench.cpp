// What the HTML view costs to show a page of one long run, in a view that has no width yet and in a shown one. The
// time for each character should not grow with the run.

#include "Scripts.h"
#include "io/PartitionRegistry.h"
#include "parse/node/value/Values.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

constexpr int SHORTEST_RUN = 100'000; // each figure is against a run of this length

// Seconds for showing a page, each time a new one.
double secondsToShow(const Value& form, const QByteArray& page)
{
    static int number = 0;
    const QString path = QString("run%1.html").arg(++number);
    PartitionRegistry::addPartFile(path, page);
    QElapsedTimer clock;
    clock.start();
    call(form, "load", {make<StrNode>("file:/" + path)});
    QCoreApplication::processEvents();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    PartitionRegistry::removePartFile(path);
    return seconds;
}

void showLongRun(benchmark::State& state, const QString& markup)
{
    const Value form = makeObject(markup + "void load(string url) { view.url = url; }");
    call(form, "start");
    QCoreApplication::processEvents();
    const auto page = [](int length) { return "<p>" + QByteArray("x&amp;").repeated(length / 2); };
    double shortest = 0;
    double longest = 0;
    for (auto _ : state) {
        shortest += secondsToShow(form, page(SHORTEST_RUN));
        longest += secondsToShow(form, page(int(state.range(0))));
    }
    state.counters["ms"] = longest * 1000 / double(state.iterations());
    state.counters["perCharacterRatio"] = (longest / double(state.range(0))) / (shortest / SHORTEST_RUN);
}

void runLengths(benchmark::internal::Benchmark* benchmark)
{
    for (const int length : {200'000, 400'000, 800'000, 1'600'000})
        benchmark->Arg(length);
    benchmark->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(showLongRun, withoutWidth, QString("<Area.url view/> void start() {}"))->Apply(runLengths);
BENCHMARK_CAPTURE(showLongRun, shown,
                  QString("<Frame frame width=600 height=400><Panel><Area.url view/></Panel></Frame>"
                          "void start() { frame.visible = true; }"))
    ->Apply(runLengths);

} // namespace
} // namespace zun::bench
