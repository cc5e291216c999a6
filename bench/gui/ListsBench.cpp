// What long lists and large trees cost.

#include "Scripts.h"
#include "gui/list/ZunList.h"
#include "parse/node/value/NumberNodes.h"
#include "platform/window/InnerWindow.h"
#include "platform/window/WindowHost.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

// A shown frame that the markup fills, for as long as this lives.
class ShownRows {
public:
    // The members must define fill(int), which runs before the frame is shown. ROWS also expects
    // the markup to name its tag `view`.
    ShownRows(const QString& markup, const QString& members, int count)
        : m_form(makeObject("<Frame frame width=400 height=600><Panel><Layout.grid/>" + markup + "</Panel></Frame>"
                            + members + "void show(boolean on) { frame.visible = on; }"))
    {
        call(m_form, "fill", {IntNode::create(count)});
        call(m_form, "show", {TrueNode::self});
        QCoreApplication::processEvents();
        // The window shown last is this one. The result is null if the markup makes no QListView,
        // and paintPages must not be called then.
        m_view = WindowHost::instance().windows().last()->findChild<QListView*>();
    }
    ~ShownRows() { call(m_form, "show", {FalseNode::self}); }

    // Paints a hundred pages from all over the list, and gives the seconds for each.
    double paintPages() const
    {
        constexpr int PAGES = 100;
        QScrollBar& bar = *m_view->verticalScrollBar();
        QElapsedTimer clock;
        clock.start();
        for (int page = 0; page < PAGES; ++page) {
            // 37 shares no factor with 100, so each hundredth of the range comes up once, in
            // scattered order: 0, 37, 74, 11. For a maximum of 1000, page 3 scrolls to 1000 * 11 /
            // 100 = 110. The product is taken in 64 bits because it would overflow an int for a
            // maximum above some 21 million.
            bar.setValue(int(qint64(bar.maximum()) * (page * 37 % PAGES) / PAGES));
            // Unlike update(), repaint() paints before it returns, so the clock covers every page
            // without a turn of the event loop.
            m_view->viewport()->repaint();
        }
        return double(clock.nsecsElapsed()) / 1e9 / PAGES;
    }

    const Value& form() const { return m_form; }

private:
    Value m_form;
    QListView* m_view;
};

// All texts are equally long, so that only the number of rows differs.
constexpr char ROWS[] = R"(int count = 0;
    vague rows(native from, symbol cmd, int idx) { if (cmd == $count) return count; return "Row " + (1000000 + idx); }
    void fill(int n) {
        vector texts = vector();
        for (count = 0; count < n; ++count) sys.append(texts, "Row " + (1000000 + count));
        view.data = texts;
    })";

// Only the counters tell what a paint costs. The benchmark's own time also includes making and
// filling the lists, which paintPages leaves out.
void paintLongAgainstShortList(benchmark::State& state, const char* markup)
{
    double shortList = 1e9;
    double longList = 1e9;
    for (auto _ : state) {
        // The temporary lives to the end of the statement, so the short list's frame is hidden
        // again before the long one is made. A ratio near 1 means that a paint does not depend on
        // the number of rows.
        shortList = std::min(shortList, ShownRows(markup, ROWS, 1000).paintPages());
        longList = std::min(longList, ShownRows(markup, ROWS, 100'000).paintPages());
    }
    state.counters["ratio"] = longList / shortList;
    state.counters["msPerPaint"] = longList * 1000;
}
// The first case takes its texts from `view.data`. The second names rows() as the model, which
// answers $count with the number of rows and any other command with the text for an index.
BENCHMARK_CAPTURE(paintLongAgainstShortList, data, "<List view/>")->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(paintLongAgainstShortList, model, "<List view model=rows/>")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Every node has `fan` children and is expanded, and the last is selected. The time includes showing the result.
void reloadTree(benchmark::State& state, int fan)
{
    // nodes[0] is the root, and the node made in step i becomes nodes[i + 1] under nodes[i / fan].
    // With a fan of 10, steps 0 to 9 go under the root and 10 to 19 under nodes[1]. With a fan of
    // 1 each node hangs under the one before, n levels deep, and the expanding loop ends at once.
    const ShownRows tree("<Tree view event=onEvent/>",
                         QString(R"(
        void onEvent(native source, symbol event) {}
        void reload() { view.reload = true; }
        void fill(int n) {
            vector<native> nodes = vector(view.root);
            for (int i = 0; i < n; ++i) {
                native node = gui.create($Node, [$title => "Node"]);
                gui.set(node, $parent, nodes[i / %1]);
                sys.append(nodes, node);
            }
            reload();
            view.select = nodes[n];
            for (int i = 0; %1 > 1 && i < n; ++i) gui.set(nodes[i], $expand, true);
        })")
                             .arg(fan),
                         int(state.range()));
    // Filling and selecting were done in the constructor, so only the reload and the events that
    // follow it are timed.
    for (auto _ : state) {
        call(tree.form(), "reload");
        QCoreApplication::processEvents();
    }
    state.SetComplexityN(state.range());
}
BENCHMARK_CAPTURE(reloadTree, bushy, 10)
    ->RangeMultiplier(4)
    ->Range(4096, 262144)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
// Here the size is also the depth, up to 65,536 levels, which exercises whatever work goes by
// depth instead of by breadth.
BENCHMARK_CAPTURE(reloadTree, chain, 1)
    ->RangeMultiplier(4)
    ->Range(1024, 65536)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zun::bench
