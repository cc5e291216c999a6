/*
 * Boots a runtime on a headless screen for each test, feeds it script text and reads back what the
 * tags and streams hold. runForm wraps markup in a window and passes it to runObject, which builds
 * a class, keeps one object of it in m_object and calls its `start`. The calls that look at or
 * change tags work on that object, so one of these two must come first. Both streams collect in
 * m_logs, and TearDown expects the error text to have been taken by then.
 */
#include "gui/GuiTest.h"

#include "headless/Headless.h"
#include "io/Files.h"
#include "io/IOUtil.h"
#include "io/PartitionRegistry.h"
#include "parse/Parser.h"
#include "parse/node/decl/ScriptNode.h"
#include "platform/window/InnerWindow.h"
#include "run/Callback.h"
#include "run/obj/ClassObj.h"

#include <QRegularExpression>

namespace zun::test {

namespace {

// Scripts and classes last as long as the process, which may run more than one test.
QString freshName()
{
    // runObject takes one name for its class and run takes the next for the file, so a first
    // object is Test1 in Test2.zun.
    static int count = 0;
    return QString("Test%1").arg(++count);
}

MATCHER_P(IsLike, pattern, "is like " + pattern.toStdString())
{
    // Escaping comes first and turns "..." into three escaped dots, which is what the replacement
    // looks for. Thus "a...b" becomes a[\s\S]*b, where the class also matches line breaks.
    const QString expression = QRegularExpression::escape(pattern).replace(R"(\.\.\.)", R"([\s\S]*)");
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(arg).hasMatch();
}

} // namespace

testing::Matcher<const QString&> Like(const QString& pattern)
{
    return IsLike(pattern);
}

GuiTest::GuiTest() : m_boot(m_storage.path())
{
    showHeadlessScreen();
    Gui::start(m_boot.env());
    Gui::prepareBoot(false, false);
    // The lambdas hold a share of the logs and not `this`, so they stay valid when the fixture is
    // gone.
    IOUtil::echoStdStreams(
        env(), [logs = m_logs](const QString& text) { logs->out += text; },
        [logs = m_logs](const QString& text) { logs->err += text; });
}

void GuiTest::TearDown()
{
    EXPECT_EQ(err(), "");
    while (InnerWindow* window = topWindow())
        window->hide();
}

void GuiTest::run(const QString& script)
{
    const QString path = freshName() + ".zun";
    PartitionRegistry::addPartFile(path, script.toUtf8());
    env().catchAll({}, [&] { m_boot.runScript(path); });
    settle();
}

void GuiTest::runObject(const QString& members, const QString& statements)
{
    const QString name = freshName();
    // One arg call fills all three places at once, so a "%1" inside the members or statements is
    // left as it is.
    const QString script = QString(R"(<zun> class %1 { %2
        void start() { %3
        }
        void onEvent(native source, symbol event) { sys.println(sys.format(gui.get(source, $id)), " ", sys.format(event)); }
        static %1 create() { return new %1(); }
    } </zun>)")
                               .arg(name, members, statements);
    run(QString(script).replace("Self", name));
    env().catchAll({}, [&] {
        const Value maker = env().strToExpr(name + ".create()");
        maker->analyze(env().getDefaultParser());
        m_object = maker->eval(env())->as<ClassObj>();
    });
    call("start");
}

void GuiTest::runForm(const QString& markup, const QString& members, const QString& statements)
{
    runObject(
        QString(R"(%1 <App app><Frame frame title="Form" width=800 height=600><Panel form>%2</Panel></Frame></App>)")
            .arg(members, markup),
        "gui.run(app); " + statements);
}

QString GuiTest::call(const QString& method, NodeList args)
{
    QString result;
    // The result stays empty when the call throws.
    env().catchAll({}, [&] { result = env().exprToStr(*Callback({}, m_object, method)(env(), args), NO_QUOTE_FLAG); });
    settle();
    return result;
}

GuiAbsComp& GuiTest::tag(const QString& id) const
{
    // Slots also hold plain fields and nulls, which are passed over. Without an object the span is
    // empty and the search ends in the throw.
    for (const Value& field : m_object ? m_object->slots() : std::span<Value>()) {
        if (auto* found = field ? field->as<GuiAbsComp>() : nullptr; found && found->getId() == id)
            return *found;
    }
    throw Error("no tag named " + id + '\n' + m_logs->err);
}

QString GuiTest::get(const QString& id, const QString& property)
{
    // A null value makes doProp read the property; set() passes a value to write it.
    const Value value = tag(id).doProp(env(), {}, property, nullptr);
    return value->isAtomic() ? value->toString() : env().exprToStr(*value);
}

QString GuiTest::report(const QString& id, int indent) const
{
    StrBuffer buffer;
    tag(id).toHtml(buffer, indent);
    return buffer.getString();
}

void GuiTest::set(const QString& id, const QString& property, const QString& literal)
{
    GuiAbsComp& target = tag(id);
    env().catchAll({}, [&] {
        const Value expression = env().strToExpr(literal);
        expression->analyze(env().getDefaultParser());
        target.doProp(env(), {}, property, expression->eval(env()).get());
    });
    settle();
}

QStringList GuiTest::errors()
{
    if (InnerWindow* dialog = windowTitled("Application Error")) {
        dialog->hide();
        if (InnerWindow* output = windowTitled("Output"))
            output->hide();
    }
    QStringList messages = err().split('\n', Qt::SkipEmptyParts);
    // Only the first marker counts: "x ERROR: a ERROR: b" becomes "a ERROR: b".
    for (QString& message : messages)
        message = message.contains("ERROR: ") ? message.section("ERROR: ", 1) : message;
    return messages;
}

void GuiTest::addFile(const QString& path, const QByteArray& bytes)
{
    Files::write(path, bytes);
}

} // namespace zun::test
