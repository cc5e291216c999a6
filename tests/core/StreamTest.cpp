/*
 * Covers text streams and file operations: decoding on read, standard streams that move between
 * text areas, the format of logged errors, moving a folder across file systems and copying from an
 * address. Output is observed through `FakeArea` or the strings that the fixture collects; taking
 * those empties them, so the order of the checks matters.
 */
#include "core/ScriptTest.h"
#include "io/Files.h"
#include "io/IOUtil.h"
#include "run/sys/SysDefs.h"
#include "support/Loopback.h"

#include <QStorageInfo>

namespace zun::test {
namespace {

using namespace Qt::StringLiterals;
using Streams = ScriptTest;

struct FakeArea final : LogArea {
    QString text() const override { return shown; }
    void setText(const QString& text) override { shown = text; }
    void append(const QString& text) override { shown += text; }

    QString shown;
};

QString readAll(ZunStream& stream)
{
    // One UTF-16 unit comes per call, so a character beyond U+FFFF takes two turns.
    QString text;
    for (int unit = 0; (unit = stream.readChar()) != -1;)
        text += QChar(unit);
    return text;
}

TEST_F(Streams, AFileIsDecodedByItsNameItsMarkOrItsZeros)
{
    // A byte order mark overrules the encoding name. With no name, bytes that are not valid UTF-8
    // are read one to a character: E2 82 at the end gives â and U+0082. Under `UTF` the place of
    // the zeros tells the byte order, and an odd last byte is dropped.
    const std::tuple<QByteArray, QString, QString> cases[] = {
        {"a\xC3\xA9\xF0\x9F\x98\x80", "UTF-8", "aé😀"},
        {"\xEF\xBB\xBF\xC3\xA9", "UTF-16WIN", "é"},
        {"\xEF\xBB\xBFx", "", "x"},
        {"a\xEF\xBB\xBF\xE2\x82\xAC\xE2\x82", "", "a\uFEFF€â\u0082"},
        {"caf\xE9 \xFF\xC3", "", "café ÿÃ"},
        {"\xFF\xFE\xAC\x20", "UTF", "€"},
        {"\xFE\xFF\x20\xAC", "UTF-8", "€"},
        {"\xAC\x20", "UTF-16", "€"},
        {"\x20\xAC", "UTF-16BE", "€"},
        {"A\0B\0C"_ba, "UTF", "AB"},
        {"\0A\0B"_ba, "UTF", "AB"},
        {"A\0B"_ba, "xWIN UTF", u"A\0B"_s},
        {"", "UTF-8WIN", ""},
    };
    for (const auto& [bytes, encoding, text] : cases) {
        writeFile("text", bytes);
        EXPECT_EQ(readAll(*ZunStream::openFile(env(), {}, "text", ZunStream::IN_MODE, encoding)), text);
        EXPECT_EQ(readFile(storagePath("text")), bytes);
    }
    EXPECT_EQ(takeErr(), "");
}

TEST_F(Streams, AStandardStreamStaysTheSameWhenItMovesToAnotherArea)
{
    const auto first = make<FakeArea>();
    const auto second = make<FakeArea>();
    const Ref out = SysDefs::getOutStream();
    IOUtil::setStdStreamTextAreas(env(), nullptr, first, first);
    IOUtil::log("one");
    // The null for errors leaves them going to `first`, which now also feeds the input, so `three`
    // is read back after `one`.
    IOUtil::setStdStreamTextAreas(env(), first, second, nullptr);
    out->print("two");
    IOUtil::logErr("three");

    EXPECT_EQ(second->shown, "two");
    EXPECT_EQ(readAll(*SysDefs::getInStream()), "one\nthree\n");
    EXPECT_EQ(takeOut(), "one\ntwo");

    runMain("sys.flush();");
    EXPECT_EQ(second->shown, "");
    EXPECT_EQ(first->shown, "one\nthree\n");
}

TEST_F(Streams, ACaughtErrorIsLoggedInTheCommonFormat)
{
    // Lines count from zero inside a location, so 11 is shown as 12.
    IOUtil::handleError(nullptr, ZunThrow::warning(Location::inFile("app/Main", 11), "odd"));
    IOUtil::handleError(nullptr, ZunThrow(Location::inFile(std::nullopt), "bad"));
    IOUtil::handleError(&env(), Error("worse"));
    EXPECT_EQ(takeErr(), "app/Main (line 12) WARNING: odd\n<No File> (line 1) ERROR: bad\nERROR: Error: worse\n\n");
}

TEST_F(Streams, AFolderMovesToAnotherFileSystem)
{
    // On Linux `/dev/shm` is held in memory, normally apart from the temporary folder's file
    // system, so a plain rename cannot do the move.
    const QTemporaryDir elsewhere("/dev/shm/zunari-XXXXXX");
    if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()) == QStorageInfo(storagePath(".")))
        GTEST_SKIP() << "there is no second file system";
    const QString target = elsewhere.filePath("moved");
    Files::write("folder/sub/new", "text");
    Files::write(target + "/old", "");

    Files::move("folder", target);
    EXPECT_EQ(Files::read(target + "/sub/new"), "text");
    EXPECT_FALSE(QFile::exists(target + "/old"));
    EXPECT_FALSE(QFile::exists(storagePath("folder")));
    // Hidden folders are listed too, so an intermediate folder left beside the target would be
    // noticed.
    EXPECT_THAT(QDir(elsewhere.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                testing::ElementsAre("moved"));
}

TEST_F(Streams, ACopyFromAnAddressEndsLaterAndKeepsTheTargetWhenItFails)
{
    standin::Server server;
    server.pages["/good"] = [](const auto&) { return standin::HttpResponse{.body = "new\0bytes"_ba}; };
    server.pages["/bad"] = [](const auto&) { return standin::HttpResponse{.status = 500, .body = "sorry"}; };
    const auto copy = [&](const QString& source, const QString& rest) {
        runMain(QString("sys.copyFile(\"%1\", %2); sys.print(\"started \");").arg(source, rest),
                "static void done(vague outcome) { if (outcome instanceof Exception) sys.print($failed); else "
                "sys.print(outcome); }");
        QString written = takeOut() + takeErr();
        // The script's main method has ended with only this written; the outcome arrives while
        // `runUntil` waits.
        EXPECT_EQ(std::exchange(written, {}), "started ");
        EXPECT_TRUE(runUntil([&] { return !(written += takeOut() + takeErr()).isEmpty(); }));
        return written;
    };

    writeFile("target", "old");
    EXPECT_EQ(copy(server.url("/bad"), "\"target\", true, $done"), "$failed");
    EXPECT_TRUE(copy(server.url("/bad"), "\"target\", true")
                    .endsWith("can't copy file: " + server.url("/bad") + " to: target\n"));
    // Here the server answers well but the write cannot succeed, since `target` is a file and not
    // a folder.
    EXPECT_EQ(copy(server.url("/good"), "\"target/below\", true, $done"), "$failed");
    EXPECT_EQ(readFile(storagePath("target")), "old");

    EXPECT_EQ(copy(server.url("/good"), "\"target\", true, $done"), "target");
    // Reads the `target` that the copy before has replaced, hence the new bytes in `again`.
    EXPECT_EQ(copy("file://" + storagePath("target"), "\"again\", true, $done"), "again");
    EXPECT_EQ(readFile(storagePath("again")), "new\0bytes"_ba);
}

} // namespace
} // namespace zun::test
