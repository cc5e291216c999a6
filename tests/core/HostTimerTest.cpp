/*
 * Runs timer tasks on the Qt event loop, once from C++ and once from a script. Both tests check
 * that the timers really stop, and the second also that the objects they kept alive are freed.
 */
#include "core/ScriptTest.h"
#include "java/ZunTimer.h"
#include "support/Loopback.h"

#include <QTest>

namespace zun::test {
namespace {

using HostTimer = ScriptTest;

TEST_F(HostTimer, ATaskOutlivesItsHolderAndClearStopsEveryTimer)
{
    static int ticks = 0;
    static const HostMethod count(
        "count", +[] { ++ticks; });
    ZunTimerTask* task = new ZunTimerTask("t", 0, make<HostFunction>(count, nullptr));
    // The Ref is a temporary, so after this statement only the pending schedule keeps the task
    // alive. The raw pointer used below depends on that.
    Ref(task)->schedule(1);
    Collector::collect();
    task->schedule(2);
    ASSERT_TRUE(runUntil([] { return ticks > 5; }));

    // The count restarts after clear(), so a late tick from either of the two schedules would show
    // up during the wait.
    task->clear();
    ticks = 0;
    QTest::qWait(20);
    EXPECT_EQ(ticks, 0);
}

TEST_F(HostTimer, ATaskCanCancelItsOwnTimerAndAllAreThenFreed)
{
    const auto running = [] { return qApp->findChildren<QTimer*>().size(); };
    const auto idle = running();
    runMain(R"(
        vague timer = sys.java("zun.misc.ZunTimer", "native", "new", [$string, "clock"]);
        vague cancel = sys.java(timer, "native", "cancel", $field);
        vague task = sys.java("zun.misc.ZunTimerTask", "", "new", vector($string, "stop", $int, 7, $Function, cancel));
        vague empty = sys.java("zun.misc.ZunTimerTask", "", "new", [$string, "empty", $int, 0, $Function, null]);
        sys.java(timer, "", "schedule", vector($task, empty, $int, 0));
        sys.java(timer, "", "schedule", vector($task, task, $int, 10));
        sys.print(timer, " ", sys.java(task, "", "toString"), " ", sys.java(task, "", "getDelay"), " ",
                  sys.java(task, "", "getTask") == cancel);
    )");
    EXPECT_EQ(takeOut(), "ZunTimer:clock ZunTimerTask:stop 7 true");
    // One QTimer for each of the two schedule calls. When task fires it calls cancel, which must
    // end the timer from within its own callback.
    EXPECT_EQ(running(), idle + 2);
    // Collects before counting, so the later drop of four is what the pending timers held.
    const size_t holders = (Collector::collect(), Collector::holderCount());

    EXPECT_TRUE(QTest::qWaitFor([&] { return running() == idle; }));
    Collector::collect();
    EXPECT_EQ(Collector::holderCount(), holders - 4);
    EXPECT_EQ(takeErr(), "");
}

} // namespace
} // namespace zun::test
