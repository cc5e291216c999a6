/*
 * Tests the remoting client against a loopback server over real connections. The fixture's client
 * reports answers and faults into one list of outcomes, so their order and number can be compared.
 * Most tests put a fault or a page on the server, make a call and run the event loop until an
 * outcome appears. Opening a client again replaces the old one, which is how a test changes the
 * address, the timeout or the limits.
 */
#include "platform/amf/RemotingClient.h"

#include "support/Loopback.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace zun::amf {

using namespace std::chrono_literals;
using standin::Gateway;
using standin::HttpRequest;
using standin::HttpResponse;
using test::runUntil;

namespace {

Value record(const QString& text, const Value& bytes = {})
{
    return Object{.className = "zun.io.BlazeRequest", .externalForm = {text, bytes}};
}

// The ids differ from run to run, so they are masked before envelopes are compared. Latin-1 turns
// each byte into one character, which leaves the binary rest comparable.
QString withoutIds(const QByteArray& envelope)
{
    static const QRegularExpression id("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}");
    return QString::fromLatin1(envelope).replace(id, "ID");
}

class Remoting : public testing::Test {
protected:
    void SetUp() override { open(server.url(Gateway::PATH)); }

    // The default timeout of an hour keeps slow machines from causing timeouts in tests that are
    // about something else.
    void open(const QString& url, std::chrono::milliseconds timeout = 1h)
    {
        client = std::make_unique<RemotingClient>(
            RemotingClient::Options{url, "my-amf", "ZunBlazeService", timeout, {{"zun.io.BlazeResult", 2}}},
            [this](const Fault& fault) { outcomes << fault.toString(); });
    }

    RemotingClient::ResultHandler note(const QString& outcome)
    {
        return [this, outcome](const Value&) { outcomes << outcome; };
    }

    // Waits for the first outcome and joins whatever is there. A call that was both answered and
    // failed at once would show as two parts with a bar between them.
    std::string outcomeOfACall()
    {
        outcomes.clear();
        client->call("isHealthy", {}, note("answered"));
        EXPECT_TRUE(runUntil([&] { return !outcomes.isEmpty(); }));
        return outcomes.join('|').toStdString();
    }

    standin::Server server;
    std::unique_ptr<RemotingClient> client;
    QStringList outcomes;
};

} // namespace

TEST_F(Remoting, PostsTheBytesThatAnIndependentDecoderAccepted)
{
    QByteArrayList posts;
    // Records the body and then lets the gateway answer as usual.
    server.pages[Gateway::PATH] = [&](const HttpRequest& request) {
        posts << request.body;
        return server.gateway.answer(request);
    };
    QString reply;
    client->call("makeRequest", {record("#00008<Flex/>\n", QByteArray("abc"))},
                 [&](const Value& result) { reply = result.toObject().externalForm.at(0).toString(); });
    ASSERT_TRUE(runUntil([&] { return !reply.isEmpty(); }));

    EXPECT_EQ(reply, "#0001K<res sid=12 kind=\"ok\" minZip=1024 client=\"127.0.0.1\" />\n\n");
    // One call makes two posts, because the client sends a ping of its own first.
    ASSERT_EQ(posts.size(), 2);
    EXPECT_EQ(withoutIds(posts[0]), withoutIds(test::readFile(test::sourcePath("tests/fixtures/amf/ping.amf"))));
    EXPECT_EQ(withoutIds(posts[1]), withoutIds(test::readFile(test::sourcePath("tests/fixtures/amf/hello.amf"))));
}

TEST_F(Remoting, CallsKeepTheirOrderWhateverTheirSize)
{
    QStringList expected;
    for (int i = 0; i < 20; ++i) {
        expected << QString::number(i);
        // Large and tiny calls alternate, so a tiny one would overtake its neighbour if calls were
        // not kept in order.
        client->call("makeRequest", {record(expected.back(), QByteArray(i % 2 ? 1 : 500'000, 'x'))},
                     note(expected.back()));
    }
    ASSERT_TRUE(runUntil([&] { return outcomes.size() == 20; }));
    EXPECT_EQ(outcomes, expected);
    // The server must have received them in order too, not just answered them so.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(server.requests[i].text, expected[i]);
}

TEST_F(Remoting, TheLastCallLeavesBehindThoseThatWaitAndNeedsNoAnswer)
{
    ASSERT_EQ(outcomeOfACall(), "answered");
    server.faults.silent = true;
    client->call("isNewBlazeSession", {}, {});
    client->call("resetSession", {}, {});
    // The three are the ping, isHealthy and isNewBlazeSession.
    ASSERT_TRUE(runUntil([&] { return server.gateway.operations.size() == 3; }));
    client->callLast("endSession", {});
    bool sent = false;
    // The server is silent by now, so being sent is all that the last call can wait for.
    client->whenSent(10s, [&] { sent = true; });
    ASSERT_TRUE(runUntil([&] { return sent; }));
    // Destroying the client must not take back what has been sent; the server still has to see all
    // five operations.
    client.reset();
    ASSERT_TRUE(runUntil([&] { return server.gateway.operations.size() == 5; }));
    EXPECT_EQ(server.gateway.operations.mid(2).join(' '), "isNewBlazeSession resetSession endSession");
}

TEST_F(Remoting, AFaultEndsOneCallAndTheNextGoesOn)
{
    using testing::HasSubstr;
    // The page stays in place after the call, so each use replaces the one before, until the pages
    // are cleared.
    const auto answerWith = [&](const HttpResponse& response) {
        server.pages[Gateway::PATH] = [response](const HttpRequest&) { return response; };
        return outcomeOfACall();
    };
    // The ceiling is set only while the client is built and removed before the first call, so the
    // client has to keep the limit it started with. The body of 100,000 bytes below exceeds it.
    qputenv("ZUNARI_INFLATION_CEILING", "5000");
    SetUp();
    qunsetenv("ZUNARI_INFLATION_CEILING");

    // The client's own ping fails here, and the caller's operation in the next step; both are
    // reported with the server's text.
    server.gateway.failingOperation = "ping";
    EXPECT_EQ(outcomeOfACall(), "the operation was told to fail (Server.Processing)");
    server.gateway.failingOperation = "isHealthy";
    EXPECT_EQ(outcomeOfACall(), "the operation was told to fail (Server.Processing)");
    server.gateway.failingOperation.clear();

    EXPECT_THAT(answerWith({.status = 503}), HasSubstr("Send failed: "));
    EXPECT_THAT(answerWith({.body = "<html>"}), HasSubstr("not an AMF envelope"));
    EXPECT_THAT(answerWith({.body = writeEnvelope({})}), HasSubstr("no acknowledgement"));
    EXPECT_THAT(answerWith({.body = QByteArray(100'000, 0)}), HasSubstr("too large"));
    server.pages.clear();

    server.faults.cutAfter = 100;
    EXPECT_THAT(outcomeOfACall(), HasSubstr("Send failed: "));
    // Assigning the whole struct also resets the cut, so the call can succeed again.
    server.faults = {.split = 50};
    EXPECT_EQ(outcomeOfACall(), "answered");
}

TEST_F(Remoting, ASilentServerTimesOutAndADeadOneFails)
{
    server.faults.silent = true;
    open(server.url(Gateway::PATH), 50ms);
    EXPECT_EQ(outcomeOfACall(), "Request timed out (Client.Error.RequestTimeout)");
    // The temporary server is gone at the end of this statement, so nothing listens on its port
    // when the call is made.
    open(standin::Server().url(Gateway::PATH));
    EXPECT_EQ(outcomeOfACall(), "Send failed: Connection refused (Client.Error.MessageSend)");
}

TEST_F(Remoting, AHandlerMayDestroyTheClient)
{
    // The client is destroyed inside its own callback, and the second call, still pending, must
    // then never report.
    client->call("isHealthy", {}, [&](const Value&) { client.reset(); });
    client->call("isHealthy", {}, note("too late"));
    ASSERT_TRUE(runUntil([&] { return !client; }));
    // Here the wait is expected to run out, which shows that nothing arrived within 50 ms.
    EXPECT_FALSE(runUntil([&] { return !outcomes.isEmpty(); }, 50ms));
}

TEST_F(Remoting, HttpsChecksTheCertificateAndNeverFallsBackToHttp)
{
    const test::Certificate certificate;
    const QString portAndPath = ':' + QString::number(certificate.serveWith(server)) + Gateway::PATH;
    open("https://localhost" + portAndPath);
    EXPECT_THAT(outcomeOfACall(), testing::HasSubstr("self-signed"));

    certificate.trust();
    // The certificate is trusted now, but it does not cover this address, so the name check has to
    // fail on its own.
    open("https://127.0.0.1" + portAndPath);
    EXPECT_THAT(outcomeOfACall(), testing::HasSubstr("host name did not match"));
    // Neither refused connection may have carried a request.
    EXPECT_TRUE(server.gateway.operations.isEmpty());
    open("https://localhost" + portAndPath);
    EXPECT_EQ(outcomeOfACall(), "answered");

    // A status of 307 repeats the post at the new address, which here is plain HTTP, so following
    // it would send the call unencrypted.
    server.pages[Gateway::PATH] = [&](const HttpRequest&) {
        return HttpResponse{.status = 307, .headers = {{"Location", server.url("/plain").toUtf8()}}};
    };
    EXPECT_THAT(outcomeOfACall(), testing::HasSubstr("Insecure redirect"));
}

} // namespace zun::amf
