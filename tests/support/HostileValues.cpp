/*
 * Writes a script class that can produce awkward values and pass them to built-in functions, then
 * calls into that class from C++. script() turns each expression into a static method and each
 * accepted argument count of a function into a wrapper method. Once that script has run, load()
 * finds the class and notes the kind of each value; the calls that make values or choose them
 * depend on it. A value is known throughout by its position in the list of expressions.
 */
#include "support/HostileValues.h"

#include "parse/node/decl/ClassNode.h"
#include "parse/node/value/Values.h"
#include "run/Callback.h"
#include "run/Env.h"
#include "run/obj/ProxyObj.h"
#include "run/sys/SysDefs.h"

namespace zun::test {

namespace {

// Script source, pasted after a return. Calls such as ring() or closed() resolve to methods of the
// class below, and the name Subject is replaced only in script(). The entry "new Subject()" must
// stay as written, because call() looks it up by its text.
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

// The generated methods go in at %1. ring() returns a list whose tail is the list itself, and
// selfHolder() a vector that contains itself.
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

} // namespace

HostileValues::HostileValues(QString className, const QStringList& more)
    : m_className(std::move(className)), m_expressions(EXPRESSIONS + more)
{}

// The arguments travel in a vector, which converts nothing.
QString HostileValues::script(const QString& pseudoClass, const std::vector<const SysFun*>& funs) const
{
    QString methods;
    // Position 4 gives "static vague value4() { return 0; }". Both texts go in through one arg()
    // call, so a percent sign with a digit inside an expression is not taken for a placeholder.
    for (int i = 0; i < count(); ++i)
        methods += QString("static vague value%1() { return %2; }\n").arg(QString::number(i), m_expressions[i]);
    for (const SysFun* fun : funs) {
        for (const int count : countsOf(*fun)) {
            QStringList args;
            for (int i = 0; i < count; ++i)
                args.append(QString("args[%1]").arg(i));
            // For a function f of `sys` with two arguments this writes "vague f_2(vector args) {
            // return sys.f(args[0], args[1]); }".
            methods += QString("vague %1_%2(vector args) { return %3.%1(%4); }\n")
                           .arg(fun->getName(), QString::number(count), pseudoClass, args.join(", "));
        }
    }
    return QString(SUBJECT).arg(methods).replace("Subject", m_className);
}

void HostileValues::load(Env& env)
{
    m_env = &env;
    m_class = ClassNode::findClass(env.getDefaultParser(), {}, m_className);
    if (!m_class)
        throw Error("the class of the values is missing");
    // Set before the loop below, which evaluates the expression "sys.handy" among the others.
    SysAttr& handy = *SysDefs::table().findAttr("handy");
    handy.setValue(make<ProxyObj>(m_class, 7, nullptr));
    handy.getValue()->analyze(env.getDefaultParser());
    // Keeps the kinds in step with the positions of the expressions. They are appended, so load()
    // belongs once to each object.
    for (int i = 0; i < count(); ++i)
        m_kinds.push_back(at(i)->getType()->getKind());
}

Value HostileValues::at(int position) const
{
    return Callback({}, m_class, "value" + QString::number(position))(*m_env, {});
}

NodeList HostileValues::at(const Choice& choice) const
{
    // Lasts for one call: the choice {5, 5} evaluates value5 once and passes the same value twice.
    std::map<int, Value> made;
    NodeList values;
    for (const int position : choice)
        values.push_back(made.contains(position) ? made[position] : made[position] = at(position));
    return values;
}

HostileValues::Choice HostileValues::randomChoice(const SysFun& fun, int count, std::mt19937& random) const
{
    Choice choice;
    for (int i = 0; i < count; ++i) {
        const TypeKind wanted = fun.getPars().empty() ? TypeKind::Vague : fun.getPars()[i].type->getKind();
        // A typed parameter gets a value of its own kind at least three times in four; otherwise
        // the draw is open to all values.
        const bool fitting = wanted != TypeKind::Vague && random() % 4 != 0;
        size_t position = 0;
        // Draws until the kind fits, so each parameter type needs at least one value of its kind,
        // here or in `more`.
        do
            position = random() % m_kinds.size();
        while (fitting && m_kinds[position] != wanted);
        choice.push_back(static_cast<int>(position));
    }
    return choice;
}

QString HostileValues::describe(const SysFun& fun, const Choice& choice) const
{
    QStringList args;
    for (const int position : choice)
        args.append(m_expressions[position]);
    return fun.signature() + " given " + args.join(", ");
}

std::vector<int> HostileValues::countsOf(const SysFun& fun)
{
    std::vector<int> counts;
    for (int count = 0; count <= MOST_ARGUMENTS; ++count) {
        if (!fun.countFault(count))
            counts.push_back(count);
    }
    return counts;
}

Value HostileValues::call(const SysFun& fun, const NodeList& args) const
{
    const Value receiver = at(static_cast<int>(m_expressions.indexOf("new Subject()")));
    // The name must match a wrapper that script() wrote, so the function and the number of
    // arguments must be among those it was given.
    const Callback method({}, receiver, fun.getName() + '_' + QString::number(args.size()));
    return method(*m_env, {make<VectorNode>(args)});
}

} // namespace zun::test
