// What the HTML view costs to show each page of the made-up corpus of documentation, against what QTextBrowser costs
// to show the same page at the same size, until each layout is done, in turns for at least a second a page and at
// least five turns a large page, one that takes Qt 0.2 s or more. A page's figures are the medians of its turns. The
// last entry gives the median and the worst of the ratios, over all pages and over the large ones. Run it with
// --benchmark_filter=htmlCorpus.

#include "HtmlComparison.h"
#include "HtmlCorpus.h"
#include "Scripts.h"
#include "gui/text/ZunUrlArea.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextBrowser>

#include <benchmark/benchmark.h>

#include <algorithm>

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
// They are shown on the booted runtime, with its fonts and theme, as the corpus tool and the tests show pages: Qt takes
// many times as long to lay some pages out in the fonts that it chooses itself.
Widgets& widgets()
{
    static Widgets* const made = [] {
        startRuntime();
        return new Widgets;
    }();
    return *made;
}

constexpr double LARGE_PAGE_SECONDS = 0.2; // of Qt's time
constexpr int LARGE_PAGE_TURNS = 5;        // at least: a second holds only one turn of such a page

struct Timing {
    double ratio = 0;
    double qtSeconds = 0;
};

// By page: the library runs a benchmark more than once to find how many turns fill its time, and only the last run
// is the one that it reports.
QHash<QString, Timing>& timings()
{
    static QHash<QString, Timing> all;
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
    QList<double> ours;
    QList<double> qts;
    warmUp(html);
    for (auto _ : state) {
        do {
            ours += secondsToShow(widgets().view, html);
            qts += secondsToShow(widgets().browser, html);
        } while (qts.last() >= LARGE_PAGE_SECONDS && ours.size() < LARGE_PAGE_TURNS);
    }
    const double view = median(ours);
    const double qt = median(qts);
    state.counters["viewMs"] = view * 1'000;
    state.counters["qtMs"] = qt * 1'000;
    state.counters["ratio"] = view / qt;
    state.counters["turns"] = double(ours.size());
    timings()[page.name] = {view / qt, qt};
}

void summary(benchmark::State& state)
{
    for (auto _ : state) {
    }
    QList<double> all;
    QList<double> large;
    for (const Timing& timing : std::as_const(timings())) {
        all += timing.ratio;
        if (timing.qtSeconds >= LARGE_PAGE_SECONDS)
            large += timing.ratio;
    }
    const auto report = [&state](const QList<double>& ratios, const std::string& middle, const std::string& worst) {
        if (!ratios.isEmpty()) {
            state.counters[middle] = median(ratios);
            state.counters[worst] = *std::ranges::max_element(ratios);
        }
    };
    report(all, "medianRatio", "worstRatio");
    report(large, "largeMedianRatio", "largeWorstRatio");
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
