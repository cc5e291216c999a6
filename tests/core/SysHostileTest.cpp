// Calls every `sys` function with null, wrong kinds and extreme values. An error is fine; a crash, a hang, a missing
// result or a frame left on the stack is not.
#include "core/ScriptTest.h"

#include "misc/ScopedValue.h"
#include "run/Env.h"
#include "run/sys/SysDefs.h"
#include "support/HostileValues.h"

#include <QTest>

namespace zun::test {
namespace {

constexpr int RANDOM_CALLS = 300;

// The functions are dealt out to several tests, which can run side by side.
constexpr int SHARES = 4;

using Choice = HostileValues::Choice;

class SysHostileTest : public ScriptTest, public testing::WithParamInterface<int> {
protected:
    SysHostileTest()
    {
        qputenv("TMPDIR", storagePath(".").toLocal8Bit());
        SysDefs::loaderAttr().setValue(&bootStream());
        int position = 0;
        for (const auto& [name, fun] : SysDefs::table().funs()) {
            if (position++ % SHARES == GetParam() && fun.getBody())
                m_funs.push_back(&fun);
        }
    }

    void loadSubject()
    {
        runScript(m_values.script("sys", m_funs));
        takeErr(); // analysis objects to the vague arguments
        m_values.load(env());
        ASSERT_EQ(takeErr(), "");
    }

    // Every choice of one or two arguments, and a sample of the longer ones.
    void attack(const SysFun& fun)
    {
        const int values = m_values.count();
        for (const int count : HostileValues::countsOf(fun)) {
            const int calls = count <= 2 ? static_cast<int>(std::pow(values, count)) : RANDOM_CALLS;
            for (int i = 0; i < calls && !HasFailure(); ++i) {
                Choice choice =
                    count <= 2 ? Choice{i % values, i / values} : m_values.randomChoice(fun, count, m_random);
                choice.resize(count);
                callWith(fun, choice);
            }
        }
    }

    std::vector<const SysFun*> m_funs;

private:
    void callWith(const SysFun& fun, const Choice& choice)
    {
        const NodeList args = m_values.at(choice);

        // A report returns, except inside `try`.
        const ScopedValue inTry(env().inTryBlock, m_random() % 8 == 0);
        env().catchAll({}, [&] {
            const Value result = m_values.call(fun, args);
            ASSERT_TRUE(result) << m_values.describe(fun, choice).toStdString();
            env().exprToStr(*result);
        });
        EXPECT_EQ(env().getStackSize(), 0) << m_values.describe(fun, choice).toStdString();
        takeOut();
        takeErr();
    }

    HostileValues m_values{"Subject"};
    std::mt19937 m_random;
};

TEST_P(SysHostileTest, NoArgumentBringsTheRuntimeDown)
{
    ASSERT_NO_FATAL_FAILURE(loadSubject());
    for (const SysFun* fun : m_funs)
        attack(*fun);

    // The requests that were started fail now, and call back.
    QTest::qWait(200);
    EXPECT_EQ(env().getStackSize(), 0);
}

INSTANTIATE_TEST_SUITE_P(Share, SysHostileTest, testing::Range(0, SHARES));

} // namespace
} // namespace zun::test
