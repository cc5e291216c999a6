// What a line graph costs: its pass against a bare painter and against its size, and the mouse moving over it.

#include "Scripts.h"
#include "gui/graph/GraphPanel.h"
#include "gui/tags/graph/GuiGraph_line.h"
#include "run/obj/ClassObj.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace zun::bench {
namespace {

// The two sizes differ by a factor of ten while the curve stays the same, so the figures for them
// show how the cost grows with the samples alone.
constexpr int SMALL = 10'000;
constexpr int LARGE = 100'000;

// A wave with some noise on it, which is the same curve for any number of samples.
constexpr char GRAPH[] = R"(
    <Graph.line graph width=800 height=500 title="Signal" grid=true/>
    <App app><Frame width=900 height=600><Panel><Indirect ref={graph}/></Panel></Frame></App>
    void show(int count) {
        vector values = vector();
        for (int i = 0; i < count; i++)
            sys.append(values, 50 + 40 * sys.sin(i * 1440.0 / count) + i * 7919 % 10);
        gui.set(graph, $data, vector(values));
        gui.run(app);
    })";

// Holds the script object whose frame shows the graph for as long as this lives. Several may be
// shown at once, as linePassAgainstBarePainter does.
class ShownGraph {
public:
    explicit ShownGraph(int samples) : m_owner(makeObject(GRAPH))
    {
        call(m_owner, "show", {IntNode::create(samples)});
        // Handling one batch of events can post another, as a layout that asks for a paint does,
        // so one turn might leave work that a benchmark would then pay for.
        for (int round = 0; round < 4; ++round)
            QCoreApplication::processEvents();
    }

    GuiGraph_line& tag() const
    {
        // The name has to match the one that GRAPH gives its tag, since the results are
        // dereferenced without a check.
        return *m_owner->as<ClassObj>()->getNamedField(Gui::env(), {}, "graph", false)->as<GuiGraph_line>();
    }
    GraphPanel& panel() const { return *static_cast<GraphPanel*>(tag().getComp()); }

    QPolygonF points() const
    {
        // The plot is read as the last layout left it, so this relies on the event turns in the
        // constructor. The chart must have a series too, because front() of an empty one is
        // undefined.
        const XyPlot& plot = *tag().plot();
        QPolygonF all;
        for (const XySample& sample : plot.chart().series.front().samples)
            all += plot.pointOf(plot.chart().series.front(), sample);
        return all;
    }

private:
    Value m_owner;
};

// Keeps the lowest time in milliseconds: 12,500,000 ns become 12.5. The caller starts `fastest` at
// a huge value, such as 1e9, so that the first run replaces it. The minimum is the figure least
// disturbed by other work on the machine.
template <class Action>
void keepFastest(double& fastest, Action action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    fastest = std::min(fastest, double(clock.nsecsElapsed()) / 1e6);
}

// The whole pass: reading the script's vector, the layout, and painting the axes and the line.
void linePassAgainstBarePainter(benchmark::State& state)
{
    const ShownGraph small(SMALL);
    const ShownGraph large(LARGE);
    // Worked out before the loop, so that the bare painter pays only for drawing and not for
    // mapping samples to points.
    const QPolygonF points = large.points();
    QImage canvas(large.panel().size(), QImage::Format_ARGB32_Premultiplied);

    double smallPass = 1e9;
    double largePass = 1e9;
    double bare = 1e9;
    for (auto _ : state) {
        // The three take turns within one iteration, so that a slow spell of the machine does not
        // fall on one of them alone.
        keepFastest(smallPass, [&] { small.panel().renderPicture(canvas); });
        keepFastest(largePass, [&] { large.panel().renderPicture(canvas); });
        keepFastest(bare, [&] {
            QPainter painter(&canvas);
            painter.fillRect(canvas.rect(), Qt::white);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawPolyline(points);
        });
    }
    state.counters["timeRatio"] = largePass / bare;
    // Near 1 the cost is proportional to the samples. A small pass of 5 ms and a large one of 30
    // ms give 0.0003 / 0.0005 = 0.6, below 1 because fixed costs such as the axes are spread over
    // more samples.
    state.counters["perSampleLargeToSmall"] = largePass / LARGE / (smallPass / SMALL);
    state.counters["ms"] = largePass;
}
BENCHMARK(linePassAgainstBarePainter)->Iterations(30)->Unit(benchmark::kMillisecond);

// Each move lands on another point, and its hint is painted.
void hoveringOverALine(benchmark::State& state)
{
    const ShownGraph graph(LARGE);
    GraphPanel& panel = graph.panel();
    const QPolygonF points = graph.points();
    int passes = 0;
    int hints = 0;
    // A copy of the handler, which the counting one calls, so that the graph is still rendered as
    // before.
    const auto render = panel.onRender;
    panel.onRender = [&](Drawing& drawing) { ++passes, render(drawing); };

    qsizetype next = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 100,000, so with that many points none comes twice before all
        // have been visited. The steps go 7919, 15838 and so on, and the thirteenth wraps round to
        // 2947.
        const QPointF point = points[next = (next + 7919) % points.size()];
        QMouseEvent move(QEvent::MouseMove, point, panel.mapToGlobal(point), Qt::NoButton, {}, {});
        QCoreApplication::sendEvent(&panel, &move);
        QCoreApplication::processEvents();
        hints += panel.hint().has_value();
    }
    // The counting handler refers to locals that are destroyed before `graph`, which is declared
    // ahead of them, so it must not stay in the panel.
    panel.onRender = render;
    state.counters["passes"] = passes;
    state.counters["hints"] = hints;
}
BENCHMARK(hoveringOverALine)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zun::bench
