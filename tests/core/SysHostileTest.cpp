// Calls every `sys` function with null, wrong kinds and extreme values. An error is fine; a crash, a hang, a missing
// result or a frame left on the stack is not.
//
// No text among the values is an absolute path or holds "..", and the only address is a closed port on loopback.
#include "core/ScriptTest.h"

#include "misc/ScopedValue.h"
#include "parse/node/value/Values.h"
#include "run/Callback.h"
#include "run/obj/ProxyObj.h"
#include "run/sys/SysDefs.h"

#include <QTest>

#include <random>

namespace zun::test {
namespace {

const QStringList EXPRESSIONS = {
    "null",
    "nothing()",
    "true",
    "false",
    "0",
    "-1",
    "2147483647",
    "-2147483648",
    "100000000000 * 100000000000 * 100000000000",
    "1 % 0",
    "0.5",
    "sys.sqrt(-1)",
    "sys.log(0)",
    "'a'",
    "(-1)@char",
    R"("")",
    R"("a.txt")",
    R"("rw")",
    R"("(\\")",
    R"("f(" + 0@char + 55296@char)",
    R"("http://127.0.0.1:1/")",
    R"("zun.Globals")",
    "$first",
    "$at",
    "$new",
    "$done",
    "$get",
    "$load",
    "sys.date(2012, 7, 1)",
    "sys.date(100000000000 * 100000000000)",
    "list(1, list(), $a)",
    "ring()",
    "vector()",
    R"(vector("b", null, 1.5, new Subject(), sys.env(), list($a)))",
    "selfHolder()",
    R"(map($a=>1, "b"=>null))",
    "new Subject()",
    "Subject",
    "sys.handy",
    R"(sys.strPattern("a*"))",
    R"(sys.parse("1 / 0"))",
    "sys.buffer()",
    R"(sys.open("stream.txt", "a"))",
    "closed()",
    "sys.loader",
};

constexpr const char* SUBJECT = R"(<zun>
class Subject {
    vague a;
    static int first = 1;

    void done(vague outcome) {}
    static void nothing() {}
    static list ring() { list cells = list(1, 2); sys.setTail(sys.tail(cells), cells); return cells; }
    static vector selfHolder() { vector v = vector(); sys.append(v, v); return sys.append(v, 2); }
    static stream closed() { stream s = sys.open("stream.txt", "w"); sys.close(s); return s; }
    %1
}
</zun>)";

constexpr int MOST_ARGUMENTS = 7;
constexpr int RANDOM_CALLS = 300;

// The functions are dealt out to several tests, which can run side by side.
constexpr int SHARES = 4;

using Choice = std::vector<int>; // positions in EXPRESSIONS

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
        runScript(QString(SUBJECT).arg(valueMethods() + callMethods()));
        m_class = ClassNode::findClass(env().getDefaultParser(), {}, "Subject");
        ASSERT_TRUE(m_class) << takeErr().toStdString();
        SysDefs::table().findAttr("handy")->setValue(make<ProxyObj>(m_class, 7, nullptr));
        SysDefs::table().findAttr("handy")->getValue()->analyze(env().getDefaultParser());
        takeErr();
        for (int i = 0; i < EXPRESSIONS.size(); ++i)
            m_kinds.push_back(valueAt(i)->getType()->getKind());
        ASSERT_EQ(takeErr(), "");
    }

    // Every choice of one or two arguments, and a sample of the longer ones.
    void attack(const SysFun& fun)
    {
        const int values = static_cast<int>(EXPRESSIONS.size());
        for (const int count : countsOf(fun)) {
            const int calls = count <= 2 ? static_cast<int>(std::pow(values, count)) : RANDOM_CALLS;
            for (int i = 0; i < calls && !HasFailure(); ++i) {
                Choice choice = count <= 2 ? Choice{i % values, i / values} : randomChoice(fun, count);
                choice.resize(count);
                callWith(fun, choice);
            }
        }
    }

    std::vector<const SysFun*> m_funs;

private:
    static std::vector<int> countsOf(const SysFun& fun)
    {
        std::vector<int> counts;
        for (int count = 0; count <= MOST_ARGUMENTS; ++count) {
            if (!fun.countFault(count))
                counts.push_back(count);
        }
        return counts;
    }

    static QString valueMethods()
    {
        QString methods;
        for (int i = 0; i < EXPRESSIONS.size(); ++i)
            methods += QString("static vague value%1() { return %2; }\n").arg(QString::number(i), EXPRESSIONS[i]);
        return methods;
    }

    // The arguments travel in a vector, which converts nothing.
    QString callMethods() const
    {
        QString methods;
        for (const SysFun* fun : m_funs) {
            for (const int count : countsOf(*fun)) {
                QStringList args;
                for (int i = 0; i < count; ++i)
                    args.append(QString("args[%1]").arg(i));
                methods += QString("vague %1_%2(vector args) { return sys.%1(%3); }\n")
                               .arg(fun->getName(), QString::number(count), args.join(", "));
            }
        }
        return methods;
    }

    Value valueAt(int position) const { return Callback({}, m_class, "value" + QString::number(position))(env(), {}); }

    // Most arguments are of their parameter's type, or the call would seldom get past its first.
    Choice randomChoice(const SysFun& fun, int count)
    {
        Choice choice;
        for (int i = 0; i < count; ++i) {
            const TypeKind wanted = fun.getPars().empty() ? TypeKind::Vague : fun.getPars()[i].type->getKind();
            const bool fitting = wanted != TypeKind::Vague && m_random() % 4 != 0;
            size_t position = 0;
            do
                position = m_random() % m_kinds.size();
            while (fitting && m_kinds[position] != wanted);
            choice.push_back(static_cast<int>(position));
        }
        return choice;
    }

    void callWith(const SysFun& fun, const Choice& choice)
    {
        // The same expression twice is the same value twice.
        std::map<int, Value> made;
        NodeList args;
        for (const int position : choice)
            args.push_back(made.contains(position) ? made[position] : made[position] = valueAt(position));
        const Value subject =
            Callback({}, m_class, "value" + QString::number(EXPRESSIONS.indexOf("new Subject()")))(env(), {});
        const Callback call({}, subject, fun.getName() + '_' + QString::number(choice.size()));

        // A report returns, except inside `try`.
        const ScopedValue inTry(env().inTryBlock, m_random() % 8 == 0);
        env().catchAll({}, [&] {
            const Value result = call(env(), {make<VectorNode>(args)});
            ASSERT_TRUE(result) << describe(fun, choice);
            env().exprToStr(*result);
        });
        EXPECT_EQ(env().getStackSize(), 0) << describe(fun, choice);
        takeOut();
        takeErr();
    }

    static std::string describe(const SysFun& fun, const Choice& choice)
    {
        QStringList args;
        for (const int position : choice)
            args.append(EXPRESSIONS[position]);
        return (fun.signature() + " given " + args.join(", ")).toStdString();
    }

    ClassNode* m_class = nullptr;
    std::vector<TypeKind> m_kinds;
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
