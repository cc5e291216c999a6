#include "core/server/ServerTest.h"

#include "Globals.h"
#include "io/CookieUtil.h"
#include "run/sys/SysDefs.h"
#include "support/FakePage.h"

namespace zun::test {

using namespace std::chrono_literals;
using standin::Reply;
using standin::Request;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Channel : public ServerTest {
protected:
    // The old session and its events go first, so that the event returned belongs to this attempt.
    // The fields must come from bootFields, whose callback fills the list; if nothing happens in
    // time, the result is empty.
    QString firstFailureOf(const BootFields& boot)
    {
        session().reset();
        bootEvents.clear();
        session().openClientSocket(boot, {});
        EXPECT_TRUE(runUntil([&] { return !bootEvents.isEmpty(); }));
        return bootEvents.value(0);
    }

    // The caller gets no completion to wait on, which leaves a request open whenever the server is
    // silent.
    void sendAndForget() { session().sendRequest({}, *session().createRequestNode(Globals::SYS, "unknown")); }
    // Serves both ways: a long time to wait for an alert, a short one to show that none comes.
    bool alertWithin(std::chrono::milliseconds time)
    {
        return runUntil([&] { return !alerts.isEmpty(); }, time);
    }
};

} // namespace

TEST(BootFields, SplitsAddressesOrSaysWhyNot)
{
    const auto describe = [](const char* target, const char* host, const char* proxy = "", const char* password = "") {
        try {
            BootFields boot(target, host);
            // The user name is a blank, and the last case below shows that a blank counts as no
            // name.
            boot.setProxy(proxy, " ", password);
            return QString("%1|%2|%3|%4").arg(boot.partition, boot.script, boot.serverHost).arg(boot.serverPort);
        } catch (const Error& error) {
            return error.getMessage();
        }
    };
    // The target is trimmed and split at its last colon, so "a:b:c/d" gives "a:b" and "c/d". The
    // port is read up to the first character that is no digit.
    EXPECT_EQ(describe(" a:b:c/d\n", " h:9090x "), "a:b|c/d|h|9090");
    EXPECT_EQ(describe("P:S", "h"), "P|S|h|8080");
    EXPECT_EQ(describe("P:S", "https://h:1"), "P|S|https://h|1");
    // With no port given, the last colon is the one of the scheme, and "//h" is taken for the
    // port.
    EXPECT_EQ(describe("P:S", "https://h"), "Server port must be integer: //h");
    EXPECT_EQ(describe("P:", "h"), "invalid 'Partition:Script' specification: P:");
    EXPECT_EQ(describe("P:S", "h", "p"), "invalid 'Proxy Host:Port' specification: p");
    EXPECT_EQ(describe("P:S", "h", "p:x"), "Proxy port must be integer: x");
    EXPECT_EQ(describe("P:S", "h", "p:1", "secret"), "proxy password specified without username");
}

TEST_F(Channel, AUsedSessionIsResetBeforeTheHello)
{
    server.minZip = 2048;
    connect(Transport::Http);
    EXPECT_EQ(server.gateway.operations.join(' '), "ping isNewBlazeSession makeRequest");
    EXPECT_EQ(Globals::defaultMinZip, 2048);
    EXPECT_EQ(Globals::bootClientIP, "127.0.0.1");

    server.gateway.operations.clear();
    // The gateway now reports a session already in use, which must add resetSession ahead of the
    // hello's makeRequest.
    server.gateway.newSession = false;
    connect(Transport::Http);
    EXPECT_EQ(server.gateway.operations.join(' '), "ping isNewBlazeSession resetSession makeRequest");
    roundTrip();
    // The second hello brought a new session number, and later requests have to carry that one.
    EXPECT_EQ(server.requests.back()["sid"], "13");
}

TEST_F(Channel, OnlyARealSchemeIsTakenForOne)
{
    // Nothing needs to listen at these addresses: the channel is named in the output when it is
    // created, and the reset follows at once.
    const auto endpoint = [&](const char* host, Transport transport) {
        session().openClientSocket(BootFields("P:S", host, transport), {});
        session().reset();
        return takeOut().remove("Creating AMF channel for: ").remove("/ZUNBlaze/messagebroker/amf\n");
    };
    // A bare host takes its scheme from the transport, while a scheme written in the host wins
    // over it. A name that merely begins with "http" is still a bare host.
    EXPECT_EQ(endpoint("localhost:1", Transport::Https), "https://localhost:1");
    EXPECT_EQ(endpoint("https://localhost:1", Transport::Http), "https://localhost:1");
    EXPECT_EQ(endpoint("httpgate.localhost:1", Transport::Http), "http://httpgate.localhost:1");
}

TEST_F(Channel, AnErrorInAnswerToTheHelloIsShownAndTheSessionStillStarts)
{
    // Only the hello is replaced. An empty optional leaves the other requests to the server's
    // usual handling, which roundTrip needs.
    server.intercept = [](const Request& request) {
        return request.isHello() ? std::optional(Reply::error("licence expired").with("client", "\"x\""))
                                 : std::nullopt;
    };
    // connect waits for the client address to be set, so it would fail here if the error stopped
    // the session from starting.
    connect(Transport::Socket);
    EXPECT_THAT(alerts, ElementsAre("Error: licence expired"));
    roundTrip();
}

TEST_F(Channel, ADeadServerOrABadCertificateFailsAndTheNextAttemptWorks)
{
    for (const Transport transport : {Transport::Http, Transport::Socket}) {
        BootFields dead = bootFields(transport);
        // The temporary server is destroyed at the end of this statement, which leaves a port
        // where nobody listens.
        dead.serverPort = standin::Server().port();
        EXPECT_THAT(firstFailureOf(dead).toStdString(), HasSubstr("Connection refused"));
        // The same session object has to recover from the failed attempt, with no new fixture in
        // between.
        connect(transport);
        roundTrip();
    }
    const Certificate certificate;
    BootFields secure = bootFields(Transport::Http);
    secure.serverHost = "https://localhost";
    secure.serverPort = certificate.serveWith(server);
    EXPECT_THAT(firstFailureOf(secure).toStdString(), HasSubstr("certificate"));
    // Nothing but the trust changes between the two attempts, so the earlier failure was due to
    // the certificate.
    certificate.trust();
    connect(secure);
    roundTrip();
}

TEST_F(Channel, TheSocketTunnelsThroughAProxy)
{
    server.proxyCredentials = "ann:secret";
    BootFields boot = bootFields(Transport::Socket);
    // Names under .invalid do not resolve, so the connection can only work if the proxy is handed
    // the name as it stands.
    boot.serverHost = "server.invalid";
    boot.serverPort = 4000;
    boot.setProxy(server.address(), "ann", "wrong");
    EXPECT_THAT(firstFailureOf(boot).toStdString(), testing::StartsWith("error: "));
    boot.setProxy(server.address(), "ann", "secret");
    connect(boot);
    roundTrip();
    // The attempt with the wrong password must not have opened a tunnel, hence a single entry.
    EXPECT_THAT(server.tunnels, ElementsAre("server.invalid:4000"));
}

TEST_F(Channel, ASocketThatClosesInAReplyIsAnErrorAndLaterCallsRaiseTheAlert)
{
    connect(Transport::Socket);
    // The cut falls inside the reply, so the close cannot pass for an orderly one. The error is
    // reported first, then the close.
    server.faults.cutAfter = 20;
    sendAndForget();
    ASSERT_TRUE(runUntil([&] { return bootEvents.size() == 2; }));
    EXPECT_THAT(bootEvents, ElementsAre("error: Error: the connection closed in the middle of a response", "close"));
    EXPECT_EQ(takeOut(), "socket closed\n");

    // The connection is not reopened by a later call; the user is alerted instead.
    runMain("far() -> sys.println(1);", "static remote void far() {}");
    EXPECT_THAT(alerts.join('|').toStdString(), testing::StartsWith("Server not responding!"));
}

TEST_F(Channel, EndingTheSessionTellsTheServerWithoutWaitingForIt)
{
    connect(Transport::Http);
    server.faults.silent = true;
    // This request stays unanswered, and the end of the session must get out all the same.
    sendAndForget();
    session().endSession();
    // The reset comes straight after endSession, so the farewell has to survive the session that
    // sent it.
    session().reset();
    EXPECT_TRUE(runUntil([&] { return server.gateway.operations.contains("endSession"); }));

    server.faults.silent = false;
    connect(Transport::Socket);
    session().endSession();
    // The stream stops being valid at once, before the server has confirmed anything.
    EXPECT_FALSE(bootStream().getValidStream());
    session().reset();
    EXPECT_TRUE(runUntil([&] { return lastRequest() == "<req sid=13 rid=2 kind=\"sys\" cmd=\"exit\" />"; }));
}

TEST_F(Channel, TheAnswerToTheEndOfTheSessionClosesTheApplication)
{
    FakePage page;
    connect(Transport::Http);
    bootStream().close(env(), true);
    // The window is closed on the gateway's answer, so the page is examined only after the
    // disconnect has been seen.
    ASSERT_TRUE(runUntil([&] { return server.gateway.operations.contains("disconnect"); }));
    EXPECT_THAT(page.calls, ElementsAre("window.close()"));
}

TEST_F(Channel, ASilentServerRaisesOneAlertAfterOneProbe)
{
    connect(Transport::Http);
    server.faults.silent = true;
    session().enableHealthCheck(30ms);
    ASSERT_TRUE(alertWithin(10s));
    // 150 ms is five intervals of the check, time enough for a second alert or probe if either
    // were repeated.
    EXPECT_FALSE(runUntil([&] { return alerts.size() > 1; }, 150ms));
    EXPECT_THAT(alerts, ElementsAre("Server not responding!: Either your session has timed out, or current operation "
                                    "needs more time to complete."));
    EXPECT_EQ(server.gateway.operations.count("isHealthy"), 1);
}

TEST_F(Channel, NoAlertWhileARequestWaitsAndNothingWasSentSinceTheLastReply)
{
    connect(Transport::Http);
    // A probe would now get a bad answer, so silence below means that the check found no reason to
    // complain.
    server.gateway.healthy = false;
    server.intercept = [](const Request&) { return Reply::none(); };
    sendAndForget();
    // The two are the hello and the forgotten request. Waiting for both ensures that the request
    // met the interceptor before that is removed.
    ASSERT_TRUE(runUntil([&] { return server.requests.size() == 2; }));
    server.intercept = nullptr;
    // This later request is answered, so although the first still waits, nothing has been sent
    // since the last reply.
    roundTrip();
    session().enableHealthCheck(20ms);
    EXPECT_FALSE(alertWithin(200ms));

    // Now a request is newer than the last reply, and the same check has to raise the alert.
    server.faults.silent = true;
    sendAndForget();
    EXPECT_TRUE(alertWithin(10s));
}

TEST_F(Channel, AHealthyServerIsProbedAgainAndAgain)
{
    connect(Transport::Http);
    session().enableHealthCheck(20ms);
    // One healthy answer must not end the checking, so at least three probes are awaited.
    EXPECT_TRUE(runUntil([&] { return server.gateway.operations.count("isHealthy") >= 3; }));
}

TEST_F(Channel, OfflineCallsAreNeverAnsweredAndTransfersAreRefused)
{
    runMain(R"(far() -> sys.println("answered");
               sys.println(sys.partition("P", $done));
               sys.addToPartitions("a", $done); sys.download("a", "b"); sys.upload("a", "b");)",
            "static remote void far() {} static void done(vague v) {}");
    EXPECT_EQ(takeOut(), "false\n");
    // The four are partition, addToPartitions, download and upload. The remote call is not among
    // them: it prints no answer.
    EXPECT_EQ(takeErr().count("ERROR: socket/BlazeDS stream expected\n"), 4);
}

TEST_F(Channel, CookiesGoThroughAHostingPageOnly)
{
    FakePage page;
    CookieUtil::setCookie("a", "1", 7);
    // In this mode the cookie functions give an empty string and leave the page alone.
    EXPECT_EQ(CookieUtil::getCookie("a"), "");
    EXPECT_THAT(page.calls, IsEmpty());

    SysDefs::setAir(false);
    page.failing = true;
    // A page whose calls fail yields an empty string and not an exception.
    EXPECT_EQ(CookieUtil::getAllCookies(), "");
    page.failing = false;
    page.calls.clear();
    page.results = {{"qor_getAllCookies", "a=1"}};
    CookieUtil::setCookie("a", "1", 7);
    CookieUtil::deleteCookie("a");
    // The page has no result for this call, which gives no value at all, unlike the empty string
    // above.
    EXPECT_EQ(CookieUtil::getCookie("b"), std::nullopt);
    EXPECT_EQ(CookieUtil::getAllCookies(), "a=1");
    // The first three calls recorded after the clearing are not compared. Deleting appears as
    // setting an empty value with a lifetime of -1.
    EXPECT_THAT(page.calls.mid(3), ElementsAre("qor_setCookie(a, 1, 7)", "qor_setCookie(a, , -1)", "qor_getCookie(b)",
                                               "qor_getAllCookies()"));
    // The setting is static and would otherwise carry over into later tests.
    SysDefs::setAir(true);
}

} // namespace zun::test
