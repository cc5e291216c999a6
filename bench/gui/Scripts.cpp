/*
 * Turns script text into live objects for the benchmarks and calls their methods. One runtime,
 * started on first use, serves them all. makeObject registers the text as a file under a numbered
 * class name, runs it, then evaluates a `new` expression, and call() wraps a method of the result
 * in a Callback.
 */
#include "Scripts.h"

#include "gui/Gui.h"
#include "headless/Headless.h"
#include "io/IOUtil.h"
#include "io/PartitionRegistry.h"
#include "run/Boot.h"
#include "run/Callback.h"

#include <QTemporaryDir>

namespace zun::bench {

namespace {

struct Session {
    Session()
    {
        showHeadlessScreen();
        Gui::start(boot.env());
        Gui::prepareBoot(false, false);
        IOUtil::echoStdStreams(
            boot.env(), [](const QString&) {}, [](const QString& text) { qFatal("%s", qPrintable(text)); });
    }

    // Declared before `boot`, which is constructed from its path and destroyed before the folder
    // goes.
    QTemporaryDir storage;
    Boot boot{storage.path()};
    int classCount = 0;
};

Session& session()
{
    static Session started;
    return started;
}

} // namespace

void startRuntime()
{
    session();
}

Value makeObject(const QString& members)
{
    Session& runtime = session();
    const QString name = QString("Bench%1").arg(++runtime.classCount);
    QString script = "<zun> class Self { " + members + " } </zun>";
    // Replaces every "Self", even within a longer word or a string. The numbered name keeps
    // classes from clashing in the shared runtime.
    PartitionRegistry::addPartFile(name + ".zun", script.replace("Self", name).toUtf8());
    runtime.boot.runScript(name);
    const Value creation = Gui::env().strToExpr("new " + name + "()");
    creation->analyze(Gui::env().getDefaultParser());
    return creation->eval(Gui::env());
}

void call(const Value& object, const QString& method, NodeList args)
{
    Callback({}, object, method)(Gui::env(), std::move(args));
}

} // namespace zun::bench
