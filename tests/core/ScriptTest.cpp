/*
 * Feeds script text to a booted runtime through files in the storage folder and gathers its output
 * in two strings.
 */
#include "core/ScriptTest.h"

#include "io/Files.h"
#include "io/IOUtil.h"

namespace zun::test {

ScriptTest::ScriptTest()
{
    IOUtil::echoStdStreams(
        env(), [this](const QString& text) { m_out += text; }, [this](const QString& text) { m_err += text; });
}

ScriptTest::~ScriptTest()
{
    // The echo callbacks hold `this`, so they are detached before the strings they append to are
    // destroyed.
    IOUtil::echoStdStreams(env(), nullptr, nullptr);
}

QString ScriptTest::nextName() const
{
    return "Test" + QString::number(s_scriptCount + 1);
}

void ScriptTest::runScript(const QString& text)
{
    const QString path = nextName() + ".zun";
    // Raised before the run, so a script that fails still uses up its name.
    ++s_scriptCount;
    writeFile(path, text.toUtf8());
    env().catchAll({}, [&] { m_boot.runScript(path); });
}

void ScriptTest::runMain(const QString& statements, const QString& members)
{
    runScript(QString("<zun> class %1 { public static void main() { %2\n}\n%3\n} </zun>")
                  .arg(nextName(), statements, members));
}

void ScriptTest::writeFile(const QString& path, const QByteArray& bytes) const
{
    Files::write(storagePath(path), bytes);
}

} // namespace zun::test
