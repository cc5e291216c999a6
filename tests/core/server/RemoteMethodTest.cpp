// Where a remote method's call goes, and what it says. RemoteCallTest.cpp has the replies.

#include "core/server/ServerTest.h"

#include <QTest>

namespace zun::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

class RemoteMethod : public ServerTest {
protected:
    void SetUp() override { connect(Transport::Socket); }
};

TEST_F(RemoteMethod, FiresTheHookAndReturnsBeforeTheReply)
{
    answer("max", standin::Reply::ok("2"));
    runScript(R"(<zun domain="math"> remote class Calc { public static int max(real a, int b = 2) { return 0; } }
        class Main {
            public static void sent(string call) { sys.println("hook ", call); }
            static void main() {
                sys.hook($remote, Main, "sent");
                int n = Calc.max(1) -> sys.println("reply ", n);
                sys.println("returned");
            }
        } </zun>)");
    // The hook and the following statement print before runScript returns. The reply needs the
    // event loop, which awaitOut turns below.
    EXPECT_EQ(takeOut(), "hook math\\Calc.max\nreturned\n");
    EXPECT_EQ(awaitOut(), "reply 2\n");

    // The argument is not converted, and the default is left to the server.
    EXPECT_THAT(lastRequest().toStdString(), HasSubstr("\nmath\\Calc.max(1)\n"));
    EXPECT_EQ(takeErr(), "");
}

TEST_F(RemoteMethod, ASynchronousCallIsReportedAndStillSent)
{
    // connect has already sent the hello, so the test looks for growth and not for a fixed number
    // of requests.
    const qsizetype before = server.requests.size();
    // Without an arrow and a continuation the call counts as synchronous. It is reported, but the
    // request still goes out.
    runMain("far();", "static remote void far() {}");
    EXPECT_THAT(takeErr().toStdString(), EndsWith("remote method called synchronously: Test1.far()\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests.size() > before; }));
}

TEST_F(RemoteMethod, WithoutAStreamNothingIsSent)
{
    const qsizetype before = server.requests.size();
    // Local is loaded from a plain file, unlike Calc above, whose script names a domain.
    writeFile("Local.zun", "class Local { public static remote void far() {} }");
    runScript(R"(<load source=$local> "Local" </load>
        class Main { static void main() { Local.far() -> sys.println("never"); } })");
    EXPECT_THAT(takeErr().toStdString(), EndsWith("remote method has no stream to be sent to: Local.far()\n"));
    roundTrip();
    // roundTrip adds one request of its own, so a total of before + 1 shows that Local.far() added
    // none.
    EXPECT_EQ(server.requests.size(), before + 1);
}

} // namespace
} // namespace zun::test
