#include "core/server/ServerTest.h"

#include "io/PartitionRegistry.h"
#include "io/server/Partitions.h"
#include "platform/archive/Zip.h"

#include <QFile>

namespace zun::test {

using standin::Reply;
using standin::Request;
using testing::HasSubstr;

namespace {

// Prints what the callback receives: null after success, a message after failure, or the record of
// a download.
const QString DONE = "static void done(vague outcome) { sys.println(outcome); }";

class Partition : public EachTransport {
protected:
    // What the launcher does. Gives "loaded", "refused" or the boot's error.
    QString boot(const QString& name)
    {
        session().reset();
        bootEvents.clear();
        const auto done = [this](bool loaded) { bootEvents << (loaded ? "loaded" : "refused"); };
        // The partition is asked for only once the connection stands, so the load starts inside
        // the callback of the connection.
        session().openClientSocket(bootFields(GetParam()),
                                   [=, this] { Partitions::loadForBoot(bootStream(), name, done); });
        // The "connect" event is dropped at each look, so the first event left over is the
        // outcome.
        EXPECT_TRUE(runUntil([&] { return bootEvents.removeAll("connect"), !bootEvents.isEmpty(); }));
        return bootEvents.value(0);
    }

    // The binary file has a zero byte, hence its explicit length. The last entry would land
    // outside the storage folder.
    const QByteArray archive = archive::writeZip({
        {"app/Main.zun", "<zun> class Main { public static void main() { sys.println(\"main\"); } } </zun>"},
        {"app/logo.bin", QByteArray("\0\xFF\n#", 4)},
        {"../escape.txt", "out"},
    });
};

} // namespace

FOR_EACH_TRANSPORT(Partition);

TEST_P(Partition, TheBootSavesOnlyAnArchiveThatItCouldRead)
{
    const QString saved = storagePath("parts/App.zip");
    EXPECT_EQ(boot("App"), "refused");
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("ERROR: no such partition: App"));
    EXPECT_FALSE(QFile::exists(saved));

    server.partitions["App"] = archive;
    EXPECT_EQ(boot("App"), "loaded");
    EXPECT_EQ(lastRequest(), "<req sid=14 rid=2 kind=\"sys\" cmd=\"partition\" name=\"App\" />");
    // The saved file is the archive as it was sent, byte for byte.
    EXPECT_EQ(readFile(saved), archive);
    EXPECT_EQ(PartitionRegistry::getPartFile("app/logo.bin"), QByteArray("\0\xFF\n#", 4));

    // Without its last 9 bytes the archive cannot be read, so the boot fails and must not
    // overwrite the saved copy.
    server.partitions["App"].chop(9);
    EXPECT_THAT(boot("App").toStdString(), HasSubstr("error: Error: invalid zip archive"));
    // An empty optional leaves the greeting to the server's usual answer. Any other request gets a
    // success without data, which the boot counts as a refusal.
    server.intercept = [](const Request& request) {
        return request.isHello() ? std::nullopt : std::optional(Reply::ok());
    };
    EXPECT_EQ(boot("App"), "refused");
    EXPECT_EQ(readFile(saved), archive);

    // The name becomes part of a file path, so one that climbs out of the folder is turned down
    // with an exception.
    EXPECT_THROW(Partitions::loadForBoot(bootStream(), "../../App", {}), Error);
}

TEST_P(Partition, AScriptAsksOnceAndThenUsesTheFiles)
{
    server.partitions["App"] = archive;
    // The second request finds the first still under way and gives false, so the callback runs
    // once.
    runMain(R"(sys.println(sys.partition("App", $done), " ", sys.partition("App", $done));)", DONE);
    EXPECT_EQ(takeOut(), "true false\n");
    roundTrip();
    EXPECT_EQ(awaitOut(), "null\n");

    writeFile("disk.txt", "x");
    // A file on disk can be used as well, though it is not partitioned. The values are printed
    // without separators, which is why they run together in the expected text.
    runMain(R"(sys.println(sys.use("app/logo.bin"), sys.use("disk.txt"), sys.partitioned("disk.txt"), sys.use("no"));
               sys.println(sys.partitioned("app/logo.bin", true));
               sys.rload(["app/Main"]);
               sys.print(sys.partitioned("../escape.txt", true));)");
    EXPECT_EQ(takeOut(), "app/logo.bindisk.txtfalsenull\ntrue\nmain\ntrue");
    EXPECT_THAT(takeErr().toStdString(), testing::AllOf(HasSubstr("file doesn't exist in any partition: no\n"),
                                                        HasSubstr("leads out of the storage folder")));
    // The second argument of sys.partitioned made it write the file out to the storage folder.
    EXPECT_EQ(readFile(storagePath("app/logo.bin")).size(), 4);
    // For the escaping entry the same call gives true, since the partition has it, but only
    // reports the path and writes nothing.
    EXPECT_FALSE(QFile::exists(storagePath("../escape.txt")));
    EXPECT_FALSE(QFile::exists(storagePath("parts")));
}

TEST_P(Partition, ARefusalSkipsTheCallbackAndAReplyWithoutDataIsNoSuccess)
{
    runMain(R"(sys.partition("Gone", $done);)", DONE);
    roundTrip();
    EXPECT_EQ(awaitErr(), "ERROR: no such partition: Gone\n");

    server.intercept = [](const Request&) { return Reply::ok(); };
    // A refused partition is not asked for again, so the first call prints false.
    runMain(R"(sys.println(sys.partition("Gone", $done)); sys.partition("Empty", $done);)", DONE);
    roundTrip();
    EXPECT_EQ(awaitOut(2), "false\nno data for partition: Empty\n");
    EXPECT_EQ(PartitionRegistry::getPartStatus("Empty"), PartStatus::Failed);
}

TEST_P(Partition, QueuedRequestsLeaveOneForEachMessageAndTheLastFirst)
{
    server.files = {{"small", "abc"}, {"large", QByteArray(5000, 'x')}, {"empty", ""}};
    runMain(R"(sys.addToPartitions("small", $done); sys.download("large", null, null, true, $done);
               sys.addToPartitions("empty", $done);)",
            DONE);
    // Nothing but the greeting may go out within these 50 milliseconds: the requests wait in the
    // queue.
    EXPECT_FALSE(runUntil([&] { return server.requests.size() > 1; }, std::chrono::milliseconds(50)));
    roundTrip();
    // The callbacks run in the reverse order of the calls: empty, large, small.
    EXPECT_EQ(awaitOut(3), "[$local=>\"\", $remote=>\"empty\", $size=>0, $timestamp=>1700000000000]\n"
                           "[$local=>\"\", $remote=>\"large\", $size=>5000, $timestamp=>1700000000000]\n"
                           "[$local=>\"\", $remote=>\"small\", $size=>3, $timestamp=>1700000000000]\n");
    // The first request made is sent last but keeps rid 1, so the number is given when it is
    // queued.
    EXPECT_EQ(lastRequest(),
              R"(<req sid=12 rid=1 kind="sys" cmd="download" code=false path="small" relative=true timestamp=0 />)");
    // A plain download ends up among the partition files too, and so does an empty file.
    for (const QString& path : server.files.keys())
        EXPECT_EQ(PartitionRegistry::getPartFile(path), server.files[path]);
}

} // namespace zun::test
