// The connection is lost in the middle of the work. LauncherTest.cpp has the same for a boot.

#include "core/server/ServerTest.h"

#include "io/PartitionRegistry.h"
#include "io/transfer/Web.h"
#include "platform/archive/Zip.h"

namespace zun::test {
namespace {

// More bytes than the whole work sends, so a cut set to it never happens and what is left of it
// tells how many were sent.
constexpr qsizetype PLENTY = 1'000'000;

class LostConnection : public EachTransport {
protected:
    // A call, a download, an upload and a partition, each begun by the callback of the one before.
    void startWork(qsizetype cutAfter)
    {
        // Faults of the run before are cleared first, or they would hit the new connection while
        // it is being made.
        server.faults = {};
        connect(GetParam());
        // Puts file and partition back to a known state, so that results of an earlier run cannot
        // pass for those of this one.
        writeFile("local.txt", "earlier");
        PartitionRegistry::clearPartition("Extra");
        PartitionRegistry::setPartStatus("Extra", PartStatus::Absent);
        // Set only once connected, so the count covers the work alone.
        server.faults.cutAfter = cutAfter;
        runMain(R"(string text = far() -> { sys.println(text); sys.download("f", "local.txt", null, true, $got); };)",
                R"(static remote string far() { return null; }
                   static void got(vague record) {
                       sys.println("downloaded");
                       sys.upload("local.txt", "copy", null, true, $sent);
                       sys.partition("Extra", $loaded);
                   }
                   static void sent(vague failure) { sys.println("uploaded"); }
                   static void loaded(vague failure) { sys.println("loaded"); })");
    }

    // What the script printed before the client told of the loss.
    QString awaitLoss()
    {
        QString out, err;
        // On a socket the loss is told by a line of output, otherwise by an error. The pieces are
        // gathered because taking the output also empties it.
        EXPECT_TRUE(runUntil([&] {
            return overSocket() ? (out += takeOut()).endsWith("socket closed\n")
                                : (err += takeErr()).startsWith("ERROR: ");
        }));
        // Without a socket the wait looked at errors only, so the output is still to be fetched
        // here.
        return (out += takeOut()).remove("socket closed\n");
    }
};

FOR_EACH_TRANSPORT(LostConnection);

// A run without a cut gives the expected output and the number of bytes. The work is then repeated
// with the cut moved further along each time.
TEST_P(LostConnection, IsToldAndLeavesNothingHalfDoneWhereverItHappens)
{
    const QByteArray file(3000, 'x');
    answer("far", standin::Reply::ok("\"answered\""));
    server.files["f"] = file;
    server.partitions["Extra"] = archive::writeZip({{"a.txt", "a"}});
    startWork(PLENTY);
    const QString whole = awaitOut(4);
    ASSERT_EQ(whole, "answered\ndownloaded\nuploaded\nloaded\n");
    const qsizetype bytesOfTheWork = PLENTY - *server.faults.cutAfter;

    // Stepping by 5 or 23 bytes instead of 1 limits the number of runs, and the first failure ends
    // them.
    for (qsizetype cut = 0; cut < bytesOfTheWork && !HasFailure(); cut += overSocket() ? 5 : 23) {
        SCOPED_TRACE(cut);
        startWork(cut);
        const QString done = awaitLoss();
        // What was printed must be a true beginning of the full output: nothing out of order, and
        // never all of it.
        EXPECT_TRUE(whole.startsWith(done) && done != whole) << done.toStdString();
        // The download replaces the file as a whole or not at all, and its callback runs only
        // after the replacement.
        EXPECT_EQ(readFile(storagePath("local.txt")), done.contains("downloaded") ? file : "earlier");
        EXPECT_FALSE(PartitionRegistry::hasPartFile("a.txt"));
    }
}

TEST_P(LostConnection, ToAServerThatHasGoneIsTold)
{
    // Kept in an optional so that the server can be destroyed while the client is still connected.
    std::optional<standin::Server> doomed(std::in_place);
    connect(BootFields("App:Main", doomed->address(), GetParam()));
    doomed->faults.silent = true;
    runMain("far() -> sys.println(1);", "static remote void far() {}");
    // The second request is the call itself. Waiting for it makes sure that a call is pending when
    // the server goes.
    ASSERT_TRUE(runUntil([&] { return doomed->requests.size() == 2; }));
    doomed.reset();
    // Neither the callback nor anything else of the script may print.
    EXPECT_EQ(awaitLoss(), "");
}

using LostWebConnection = ServerTest;

TEST_F(LostWebConnection, NeverPassesForAShortFile)
{
    standin::HttpResponse page{.body = QByteArray(300, 'x')};
    // Captures the page by reference, so the page assigned further down is served without
    // registering it again.
    server.pages["/file"] = [&](const auto&) { return page; };
    const auto fetch = [&](std::optional<qsizetype> cutAfter) {
        server.faults.cutAfter = cutAfter;
        std::optional<Web::Response> response;
        Web::send(env(), {}, {server.url("/file")}, [&](const Web::Response& given) { response = given; });
        EXPECT_TRUE(runUntil([&] { return response.has_value(); }));
        return response.value_or(Web::Response());
    };
    // Runs over the whole response, so the cut falls into the status line and headers as well as
    // the body.
    for (qsizetype cut = 0; cut < page.toBytes().size(); ++cut) {
        ASSERT_EQ(fetch(std::nullopt).body, page.body); // and leaves a connection open
        EXPECT_TRUE(fetch(cut).failure) << "cut at " << cut;
    }

    // A body that is longer on the wire than once inflated is whole all the same.
    page = {.body = archive::compress("x"), .headers = {{"Content-Encoding", "deflate"}}};
    // The deflated form of one character takes more bytes than the character, so comparing the two
    // lengths must not make this count as a cut.
    EXPECT_EQ(fetch(std::nullopt).body, "x");
}

} // namespace
} // namespace zun::test
