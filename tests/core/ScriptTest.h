// A started runtime over a temporary storage folder, with what it writes to the standard streams collected.
#pragma once

#include "run/Boot.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace zun::test {

class ScriptTest : public testing::Test {
protected:
    ScriptTest();
    ~ScriptTest() override;

    // Runs a whole script, <zun> element and all. The scripts of one test are named Test1.zun, Test2.zun and so on.
    void runScript(const QString& text);

    // Runs the statements as the body of a main method, starting on line 1. `members` follow it in its class, which
    // is named like the script.
    void runMain(const QString& statements, const QString& members = {});

    // What has been written since the last call.
    QString takeOut() { return std::exchange(m_out, {}); }
    QString takeErr() { return std::exchange(m_err, {}); }

    Env& env() const { return m_boot.env(); }
    ZunStream& bootStream() const { return m_boot.stream(); }

    // The paths are relative to the storage folder.
    QString storagePath(const QString& path) const { return m_storage.filePath(path); }
    void writeFile(const QString& path, const QByteArray& bytes) const;

private:
    QString nextName() const;

    QTemporaryDir m_storage;
    Boot m_boot{m_storage.path()};
    QString m_out;
    QString m_err;
    static inline int s_scriptCount = 0; // a path is loaded once in a process
};

} // namespace zun::test
