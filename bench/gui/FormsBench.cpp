// What forms cost: to start, to make and drop, to bind and to maintain.

#include "Scripts.h"
#include "parse/node/value/NumberNodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zun::bench {
namespace {

constexpr char SMALL_FORM[] = R"(
    <App app center=true><Frame title="Orders" width=600 height=400><Panel form title="Order" event=onEvent>
        <Panel title="Customer" width=280 height=120><Panel key=$name/><Panel key=$town/></Panel>
        <Panel title="Delivery" width=280 height=120 enable={ready}><Panel key=$day/><Panel key=$hour/></Panel>
    </Panel></Frame></App>
    boolean ready = true;
    void onEvent(native source, symbol event) {})";

struct Cost {
    double seconds = 1e9;
    double kilobytes = 0;
};

// Keeps the shortest of all runs of a program from this one's folder, and its peak memory.
void runProgram(Cost& cost, const char* name, const QByteArray& folder = {}, const char* script = nullptr)
{
    const QByteArray program = (QCoreApplication::applicationDirPath() + '/' + name).toLocal8Bit();
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        execl(program, program, script ? folder.constData() : nullptr, script, nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || status != 0)
        qFatal("%s failed", name);
    cost = {std::min(cost.seconds, double(clock.nsecsElapsed()) / 1e9), double(usage.ru_maxrss)};
}

// It comes first, because a child's peak memory is never reported as less than this process had at the fork.
void firstPaintAgainstBareWindow(benchmark::State& state)
{
    const QTemporaryDir folder;
    QFile script(folder.filePath("Small.zun"));
    script.open(QIODevice::WriteOnly);
    script.write("<zun> class Small {" + QByteArray(SMALL_FORM)
                 + "static void main() { gui.run(new Small().app); } } </zun>");
    script.close();

    Cost bare;
    Cost form;
    for (auto _ : state) {
        runProgram(bare, "bare-window");
        runProgram(form, "zunari-script", folder.path().toLocal8Bit(), "Small");
    }
    state.counters["timeRatio"] = form.seconds / bare.seconds;
    state.counters["memoryRatio"] = form.kilobytes / bare.kilobytes;
    state.counters["ms"] = form.seconds * 1000;
}
BENCHMARK(firstPaintAgainstBareWindow)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// One script loop, with no turn of the event loop in between. The heap never shrinks here, so its size is its peak.
void makeAndDropForms(benchmark::State& state)
{
    const Value maker = makeObject(QString(SMALL_FORM) + R"(
        void churn(int count) { for (int i = 0; i < count; ++i) new Self(); })");
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    call(maker, "churn", {IntNode::create(1000)});
    const double warm = double(mallinfo2().arena);
    for (auto _ : state)
        call(maker, "churn", {IntNode::create(10000)});
    state.counters["heapRatio"] = double(mallinfo2().arena) / warm;
}
BENCHMARK(makeAndDropForms)->Iterations(1)->Unit(benchmark::kMillisecond);

void onShownMembers(benchmark::State& state, const char* statement)
{
    QString members;
    for (int i = 0; i < state.range(); ++i)
        members += QString("<Null key=$k%1 enable={on} visible={on}/>").arg(i % 50);
    const Value form = makeObject(QString(R"(boolean on = true; map record = map();
        <Frame frame width=800 height=600 visible=true><Panel form>%1</Panel></Frame>
        void step() { %2 } void close() { frame.visible = false; })")
                                      .arg(members, statement));
    for (auto _ : state)
        call(form, "step");
    call(form, "close");
    state.SetComplexityN(state.range());
}
BENCHMARK_CAPTURE(onShownMembers, bind, "gui.bind(form, record);")->RangeMultiplier(4)->Range(64, 4096)->Complexity();
BENCHMARK_CAPTURE(onShownMembers, maintain, "on = !on; gui.maintain(form);")
    ->RangeMultiplier(4)
    ->Range(64, 4096)
    ->Complexity();

} // namespace
} // namespace zun::bench
