// The cost of loading a generated script: lexing, parsing and analysis, without running it.
//
// A loaded class is never freed, so each case runs a fixed number of times, and pays for fresh memory as a real load
// does.

#include "parse/Parser.h"
#include "parse/Scope.h"
#include "parse/node/decl/ScriptNode.h"
#include "run/Boot.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

namespace zun {
namespace {

constexpr int SMALL = 10'000;
constexpr int LARGE = 100'000;

// `unit` is repeated between `head` and `tail`. In it, %N stands for its number and %P for that of the one before.
struct Shape {
    const char* head;
    const char* unit;
    const char* tail;
};

constexpr Shape MANY_CLASSES{R"(<zun domain="shop">
class Entity {
    protected int id;
    public int total(int quantity) { return 0; }
}
class Order0 extends Entity {}
)",
                             R"(// Order %N: prices a basket and describes it.
class Order%N extends Entity {
    private static final real RATE = 0.175;
    protected getable string customer = "unknown";
    private vector<int> prices = [120, 450, 75];
    private map<symbol, int> stock = [$bolts => 40, $nuts => 25];
    private Order%P previous;

    public Order%N(string name, int number) {
        customer = name;
        id = number;
    }

    public int total(int quantity) {
        int sum%N = 0;
        for (int price in prices) {
            if (price > 100 && quantity >= 2)
                sum%N += price * quantity - price / 10;
            else
                sum%N += price * quantity;
        }
        return previous == null ? sum%N : sum%N + previous.total(1);
    }

    public string describe(symbol part) {
        switch (part) {
            case $bolts: return $"{customer} has {stock[part]} bolts";
            default: break;
        }
        real tax = total(sys.length(prices)) * RATE;
        return customer + " owes " + sys.format(tax, "0.00");
    }
}
)",
                             "</zun>"};

constexpr Shape ONE_CLASS{"<zun>\nclass Ledger {\n    int step0(int n) { return n; }\n", R"(    int count%N = %N;
    int step%N(int n) {
        count%N += n;
        return step%P(count%N * 2);
    }
)",
                          "}\n</zun>"};

constexpr Shape ONE_METHOD{"<zun>\nclass Batch {\n    void run() {\n        int value0 = 1;\n",
                           R"(        int value%N = value%P * 3 + %N;
        if (value%N % 2 == 0) sys.println("even: ", value%N);
)",
                           "    }\n}\n</zun>"};

struct Source {
    Source(const Shape& shape, int wantedLines) : text(shape.head)
    {
        const QString unit = shape.unit;
        const qsizetype units = wantedLines / unit.count(u'\n');
        for (qsizetype i = 1; i <= units; ++i)
            text += QString(unit).replace("%N", QString::number(i)).replace("%P", QString::number(i - 1));
        text += shape.tail;
        lines = static_cast<double>(text.count(u'\n') + 1);
    }

    QString text;
    double lines;
};

// An error in a generated script ends the program, since it would make the figures meaningless.
Env& strictEnv()
{
    static const QTemporaryDir storage;
    static Immortal<Boot> boot(storage.path());
    boot->env().showErrDlg = false;
    return boot->env();
}

Ref<ScriptNode> parse(const Source& source)
{
    StrBuffer text(source.text);
    Parser parser(strictEnv(), text);
    Scope::clear(parser);
    return parser.parseScript("Generated.zun");
}

void load(const Source& source)
{
    StrBuffer none;
    Parser analyzer(strictEnv(), none);
    parse(source)->analyze(analyzer);
}

template <class Stage>
void upTo(benchmark::State& state, Stage stage)
{
    const Source source(MANY_CLASSES, LARGE);
    strictEnv();
    for (auto _ : state)
        stage(source);
    state.counters["lines"] = {source.lines, benchmark::Counter::kIsIterationInvariantRate};
}

double secondsPerLine(const Source& source, int times)
{
    const std::clock_t start = std::clock();
    for (int i = 0; i < times; ++i)
        load(source);
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / (source.lines * times);
}

// What a line of a large script costs, as a multiple of a line of a small one. The two take turns, so that a busy
// machine slows both.
void linearity(benchmark::State& state, const Shape& shape)
{
    const Source small(shape, SMALL);
    const Source large(shape, LARGE);
    strictEnv();
    double smallCost = 0;
    double largeCost = 0;
    for (auto _ : state) {
        smallCost += secondsPerLine(small, LARGE / SMALL);
        largeCost += secondsPerLine(large, 1);
    }
    state.counters["large/small"] = largeCost / smallCost;
    state.counters["lines/s"] = static_cast<double>(state.iterations()) / largeCost;
}

void fewTimes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(3)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(upTo, parse, parse)->Name("load/lex+parse")->Apply(fewTimes);
BENCHMARK_CAPTURE(upTo, load, load)->Name("load/lex+parse+analyse")->Apply(fewTimes);
BENCHMARK_CAPTURE(linearity, classes, MANY_CLASSES)->Name("load/linearity/many classes")->Apply(fewTimes);
BENCHMARK_CAPTURE(linearity, members, ONE_CLASS)->Name("load/linearity/one class")->Apply(fewTimes);
BENCHMARK_CAPTURE(linearity, statements, ONE_METHOD)->Name("load/linearity/one method")->Apply(fewTimes);

} // namespace
} // namespace zun
