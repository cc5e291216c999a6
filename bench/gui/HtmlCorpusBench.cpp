// What the HTML view costs to show each page of the made-up corpus of documentation, against what QTextBrowser costs
// to show the same page at the same size, until each layout is done, in turns for at least a second a page. The last
// entry gives the median and the worst of those ratios. Run it with --benchmark_filter=htmlCorpus.

#include "HtmlComparison.h"
#include "HtmlCorpus.h"
#include "gui/text/ZunUrlArea.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

using namespace htmlcorpus;

struct Widgets {
    Widgets()
    {
        giveWidth(view);
        giveWidth(browser);
    }

    ZunUrlArea view{[](const QString&) {}};
    QTextBrowser browser;
};

// Widgets may not outlive the application, which ends before statics do, so these are left to the end of the process.
Widgets& widgets()
{
    static Widgets* const made = new Widgets;
    return *made;
}

// By page: the library runs a benchmark more than once to find how many turns fill its time, and only the last run
// is the one that it reports.
QHash<QString, double>& ratios()
{
    static QHash<QString, double> all;
    return all;
}

// Each page is shown once by both before they are timed, so that neither pays for the fonts, glyphs and statics that
// the first to show a page loads for both.
void warmUp(const QString& html)
{
    widgets().view.setHtmlText(html);
    widgets().browser.setHtml(html);
    for (QTextDocument* document : {widgets().view.document(), widgets().browser.document()}) {
        document->documentLayout()->blockBoundingRect(document->lastBlock());
        document->documentLayout()->documentSize();
    }
}

void showPage(benchmark::State& state, const CorpusPage& page)
{
    const QString html = page.make();
    double ours = 0;
    double qts = 0;
    warmUp(html);
    for (auto _ : state) {
        ours += secondsToShow(widgets().view, html);
        qts += secondsToShow(widgets().browser, html);
    }
    const double runs = double(state.iterations());
    state.counters["viewMs"] = ours * 1'000 / runs;
    state.counters["qtMs"] = qts * 1'000 / runs;
    state.counters["ratio"] = ours / qts;
    ratios()[page.name] = ours / qts;
}

void summary(benchmark::State& state)
{
    for (auto _ : state) {
    }
    QList<double> sorted = ratios().values();
    std::ranges::sort(sorted);
    if (!sorted.isEmpty()) {
        state.counters["medianRatio"] = sorted[sorted.size() / 2];
        state.counters["worstRatio"] = sorted.last();
    }
}

const bool registered = [] {
    for (const CorpusPage& page : makeCorpus(CorpusSize::Whole))
        benchmark::RegisterBenchmark(qPrintable("htmlCorpus/" + page.name), showPage, page)
            ->MinTime(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("htmlCorpus/summary", summary)->Iterations(1);
    return true;
}();

} // namespace
} // namespace zun::bench
