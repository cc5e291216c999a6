// What the HTML view costs to show a page of one long run, in a view that has no width yet and in a shown one, and
// pages of many list items, style elements or paragraphs. The time for each character should not grow with the page.

#include "Scripts.h"
#include "io/PartitionRegistry.h"
#include "parse/node/value/Values.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

constexpr int SHORTEST_RUN = 100'000; // each figure is against a page of this length, of the same kind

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

using Page = QByteArray (*)(int length);

QByteArray longRun(int length)
{
    return "<p>" + QByteArray("x&amp;").repeated(length / 2); // of as many characters
}

QByteArray listItems(int length)
{
    return "<ul>" + QByteArray("<li>x").repeated(length / 5);
}

QByteArray numberedItems(int length)
{
    return "<ol>" + QByteArray("<li>x").repeated(length / 5);
}

QByteArray styleElements(int length)
{
    return QByteArray("<style>p { color: blue }</style><p>x").repeated(length / 37);
}

QByteArray paragraphs(int length)
{
    return QByteArray("<p>x").repeated(length / 4);
}

void showPages(benchmark::State& state, const QString& markup, Page page)
{
    const Value form = makeObject(markup + "void load(string url) { view.url = url; }");
    call(form, "start");
    QCoreApplication::processEvents();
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
    for (const int length : {200'000, 400'000, 800'000})
        benchmark->Arg(length);
    benchmark->Iterations(3)->Unit(benchmark::kMillisecond);
}

const QString WITHOUT_WIDTH = "<Area.url view/> void start() {}";
const QString SHOWN = "<Frame frame width=600 height=400><Panel><Area.url view/></Panel></Frame>"
                      "void start() { frame.visible = true; }";

BENCHMARK_CAPTURE(showPages, longRunWithoutWidth, WITHOUT_WIDTH, longRun)->Apply(runLengths)->Arg(1'600'000);
BENCHMARK_CAPTURE(showPages, longRunShown, SHOWN, longRun)->Apply(runLengths)->Arg(1'600'000);
BENCHMARK_CAPTURE(showPages, listItems, SHOWN, listItems)->Apply(runLengths);
BENCHMARK_CAPTURE(showPages, numberedItems, SHOWN, numberedItems)->Apply(runLengths);
BENCHMARK_CAPTURE(showPages, styleElements, SHOWN, styleElements)->Apply(runLengths);
BENCHMARK_CAPTURE(showPages, paragraphs, SHOWN, paragraphs)->Apply(runLengths);

} // namespace
} // namespace zun::bench
