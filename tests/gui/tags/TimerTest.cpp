/*
 * Checks the script's timers and workers: timers against real time by polling until a condition
 * holds, workers directly, since their whole run ends before the assignment that starts it
 * returns. Handlers print what they are told, and the tests compare that text and the reported
 * errors.
 */
#include "gui/GuiTest.h"

namespace zun::test {
namespace {

using testing::ElementsAre;
using TimerTest = GuiTest;

TEST_F(TimerTest, PropertiesOnlyGoOneWay)
{
    // The initial delay follows delay until it is set itself: 500 carries over, but 600 leaves
    // 2000 alone. Setting once, start or stop to false undoes nothing, so the timer started by
    // $now still runs.
    runObject("<Timer t/>", R"(
        sys.println(t.delay, " ", t.initialDelay, t.start, t.stop, t.once, t.restart, t.event);
        t.delay = 500; sys.println(t.initialDelay);
        t.initialDelay = 2000; t.delay = 600; sys.println(t.initialDelay);
        t.once = true; t.once = false; t.restart = $auto; sys.println(t.once, t.restart, t.start);
        t.restart = $now; t.start = false; t.stop = false; sys.println(t.start);
        t.stop = true; t.restart = $later; sys.println(t.start);)");
    EXPECT_EQ(out(), "10000 10000falsetruefalse$manualnull\n500\n2000\ntrue$autofalse\ntrue\nfalse\n");
    EXPECT_THAT(errors(), ElementsAre("invalid timer restart setting"));
}

TEST_F(TimerTest, TheInitialDelayCountsOnceAndOnceEndsTheRun)
{
    // The first timer ticks after 1 ms and then not for 100 seconds, so one tick proves that the
    // initial delay was used once. The other must end by itself.
    runObject("<Timer slow initialDelay=1 delay=100000 event=onEvent start=true/>"
              "<Timer single once=true delay=20 event=onEvent start=true/>");
    ASSERT_TRUE(eventually([&] { return get("single", "stop") == "true"; }));
    EXPECT_EQ(out() + get("slow", "start"), "slow do\nsingle do\ntrue");
}

TEST_F(TimerTest, GoesOnAfterAFailureAndWithoutAnybodyHoldingIt)
{
    run(R"(<zun> class Ticker {
        int ticks = 0;
        <Timer t delay=5 event=onTick start=true/>
        void onTick(native timer, symbol event) {
            ticks++;
            if (ticks == 2) throw new Exception("second");
            if (ticks == 3) { t.stop = true; sys.print("third"); }
        }
        public static void main() { new Ticker(); }
    } </zun>)");
    // Collecting at each poll would free a running timer that nothing else keeps alive. As out()
    // empties the output, the handler has to print its text in one piece.
    EXPECT_TRUE(eventually([&] {
        Collector::collect();
        return out() == "third";
    }));
    EXPECT_THAT(errors(), ElementsAre("second"));
}

TEST_F(TimerTest, AWorkerRunsInsideTheAssignment)
{
    runObject(R"(<Worker w worker=work/> <Worker idle/>
        vague work(symbol phase, vague value) {
            sys.println(phase, " ", value);
            if (phase == $do) { w.progress = 40; gui.set(w, $progress, "x"); w.publish = 7; }
            if (value == 13) throw new Exception("unlucky");
            return phase;
        })",
              R"(sys.println(w.get, w.progress); w.run = false; w.run = true; idle.run = true;
                 sys.println(w.get, w.progress, w.publish, w.run, idle.get);
                 try { w.progress = 13; } catch (Exception e) { sys.println("caught"); }
                 w.get = 1;)");
    // The progress x is passed over without a call or an error. The value returned for $do becomes
    // w.get, and idle, having no method, does nothing. An exception thrown for a progress set from
    // outside reaches the script that set it.
    EXPECT_EQ(out(),
              "null0\n$do null\n$progress 40\n$process [7]\n$done null\n$do407falsenull\n$progress 13\ncaught\n");
    EXPECT_THAT(errors(), ElementsAre("can't set the get property"));
}

} // namespace
} // namespace zun::test
