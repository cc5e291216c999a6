#include "core/server/ServerTest.h"

namespace zun::test {

using standin::Reply;
using standin::Request;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class RemoteCall : public EachTransport {
protected:
    // Calls `get` and prints "ok" or "failed" with the variable and the object as they are afterwards.
    void loadCaller()
    {
        // The variable starts as $untouched, so the output tells whether a failed call assigned
        // it. The field note is transient: it travels as null and the object keeps its own "mine".
        runScript(R"(<zun>
            class Cart {
                public int count = 1;
                public transient string note = "mine";
                public remote vague get(vague what) { return null; }
            }
            class Refusal extends Exception {
                public int code;
            }
            class Caller {
                public static void call(vague what) {
                    Cart cart = new Cart();
                    vague result = $untouched;
                    result = cart.get(what)
                        -> sys.println("ok ", result, " ", cart.count, " ", cart.note)
                        -> sys.println("failed ", result, " ", cart.count, ": ", sys.getAsyncErr().getMessage());
                }
            } </zun>)");
        // Broken classes would make every later outcome misleading, so loading must be silent.
        ASSERT_EQ(takeErr(), "");
    }

    // As the main method of a script that sees those classes.
    void run(const QString& statements)
    {
        // "Test1" is the script of loadCaller, which runs first. The running number gives each
        // class a name of its own.
        runScript(QString("<zun> <load> \"Test1\" </load> class Run%1 { public static void main() { %2 } } </zun>")
                      .arg(QString::number(++m_runs), statements));
    }

    // Answers a single kind of call and waits for the line that either callback prints, so it
    // suits only replies that end the call.
    QString outcomeOf(const Reply& reply, const QString& argument = "0")
    {
        answer("get", reply);
        run("Caller.call(" + argument + ");");
        return awaitOut().trimmed();
    }

    // An element with the ids of the call that is made next.
    Reply nextElement(const QString& rest, const QByteArray& binary = {}) const
    {
        // Reads the last request, so this must be built right before the call that it is to
        // answer, with no request in between.
        const int rid = server.requests.back()["rid"].toInt() + 1;
        return Reply::element(QString("<res sid=12 rid=%1 %2").arg(rid).arg(rest), binary);
    }

    void SetUp() override
    {
        EachTransport::SetUp();
        loadCaller();
    }

    // These characters take two and four bytes in UTF-8, so sizes counted in characters and in
    // bytes differ.
    const Reply good = Reply::ok("\"é😀\"", "[@Cart 7, null]");
    // The 7 comes from the state in the reply. The null there for note does not replace "mine".
    const QString goodOutcome = "ok é😀 7 mine";

private:
    int m_runs = 0;
};

} // namespace

FOR_EACH_TRANSPORT(RemoteCall);

TEST_P(RemoteCall, UpdatesTheObjectAssignsTheResultAndCallsBackInTheCallersFrame)
{
    EXPECT_EQ(outcomeOf(good, R"(["é\"", 2.0])"), goodOutcome);
    // The prefix counts the text after it with its newline: 8 characters.
    EXPECT_EQ(server.requests.front().text, "#00008<Flex/>\n");
    // A letter outside ASCII is sent as an escape, and the quote inside the string keeps its
    // backslash.
    EXPECT_EQ(server.requests.back().text, "#0002U<req sid=12 rid=1 kind=\"app\" async=true script=\"Test1\">\n"
                                           "[@Cart 1, null].get([\"\\u00E9\\\"\", 2.0])\n</req>\n\n");
    EXPECT_EQ(outcomeOf(good.compressed()), goodOutcome);
    EXPECT_EQ(takeErr(), "");
}

TEST_P(RemoteCall, TheGuardHoldsNothingBackAndAJumpEndsOnlyTheCallback)
{
    answer("get", good);
    // The guarded call on null is never made and runs neither callback, and the next call does not
    // wait for it. The break is inside a callback, so it ends that callback and not the loop,
    // which is over by then.
    run(R"(Cart none;
           none?.get(0) -> sys.println("never");
           for (int i = 0; i < 1; i++) {
               vague got = new Cart().get(0) ?? false -> { sys.println(got); break; } -> sys.println("never");
           })");
    EXPECT_EQ(awaitOut(), "é😀\n");
    EXPECT_EQ(outcomeOf(good), goodOutcome);
    EXPECT_EQ(takeErr(), "");
}

TEST_P(RemoteCall, RepliesMayArriveByteByByte)
{
    // One byte at a time splits the size prefix, the characters of several bytes and the
    // compressed part.
    server.faults.split = 1;
    EXPECT_EQ(outcomeOf(good), goodOutcome);
    EXPECT_EQ(outcomeOf(good.compressed()), goodOutcome);
}

TEST_P(RemoteCall, ResultsMayBeClassesObjectsAndProxies)
{
    const QString state = "[@Cart 2, null]";
    // The result is an object of the same class as the receiver. Its count of 3 must not get mixed
    // up with the receiver's 2.
    EXPECT_EQ(outcomeOf(Reply::ok("[[@Cart 3, \"n\"]]", state)), "ok [[@Cart count=>3, note=>\"n\"]] 2 mine");
    EXPECT_EQ(outcomeOf(Reply::ok("[@Cart#5]", state).compressed()), "ok [@Cart#5] 2 mine");
    EXPECT_EQ(outcomeOf(Reply::ok("Cart@@\"Test1\"", state).compressed()), "ok Cart 2 mine");
    // An empty result beside a state counts as null.
    EXPECT_EQ(outcomeOf(Reply::ok("", state)), "ok null 2 mine");
    EXPECT_EQ(takeErr(), "");

    // Without a state the call still succeeds and assigns the 4, but the object keeps its count of
    // 1 and an error is reported.
    EXPECT_EQ(outcomeOf(Reply::ok("4")), "ok 4 1 mine");
    EXPECT_THAT(takeErr().toStdString(), HasSubstr("ERROR: implicit object expected in remote call response"));
}

TEST_P(RemoteCall, ALongCallIsCompressedOnlyOnTheSocketAndFromExactlyTheThreshold)
{
    // The call without its argument's content has 23 characters, so 1000 and 1001 letters bring it
    // to 1023 and 1024.
    const qsizetype around = QString("[@Cart 1, null].get(\"\")").size();
    for (const qsizetype size : {1023, 1024}) {
        const QString argument = '"' + QString(size - around, 'x') + '"';
        EXPECT_EQ(outcomeOf(good, argument), goodOutcome);
        const Request& request = server.requests.back();
        // The server sees the same argument either way, whether or not it had to inflate the call.
        EXPECT_THAT(request.arguments, ElementsAre(argument));
        EXPECT_EQ(request["size"], size == 1024 && overSocket() ? "1024" : "");
    }
    if (overSocket()) {
        EXPECT_THAT(lastRequest().toStdString(), testing::MatchesRegex(R"(.* script="Test1" size=1024 zip=[0-9]+ />)"));
    }
}

TEST_P(RemoteCall, AnErrorReplyRunsTheErrorCallbackOrIsReported)
{
    EXPECT_EQ(outcomeOf(Reply::error("no stock")), "failed $untouched 1: no stock");
    // The state of an error reply may be an exception object, whose own message then wins. In the
    // next line it is a Cart, so the plain text is used.
    EXPECT_EQ(outcomeOf(Reply::error("no", "[@Refusal \"its own\", null, 3]")), "failed $untouched 1: its own");
    EXPECT_EQ(outcomeOf(Reply::error("no exception", "[@Cart 5, null]")), "failed $untouched 1: no exception");
    EXPECT_EQ(takeErr(), "");

    // Without an error callback the error is printed with its place. The reply counts lines from
    // zero, so 41 is shown as 42.
    answer("get", Reply::error("there").with("path", "\"srv/Cart\"").with("line", 41));
    run("new Cart().get(1) -> sys.println(1);");
    EXPECT_EQ(awaitErr(), "srv/Cart (line 42) ERROR: there\n");
    answer("get", Reply::error("here"));
    run("\nnew Cart().get(1) -> sys.println(1);");
    EXPECT_EQ(awaitErr(), "Test6.zun (line 2) ERROR: here\n");
    EXPECT_EQ(takeOut(), "");
}

TEST_P(RemoteCall, AnUnusableReplyFailsTheCallAndChangesNothing)
{
    const auto expectFailure = [&](const Reply& reply, const char* complaint) {
        EXPECT_THAT(outcomeOf(reply).toStdString(), testing::StartsWith("failed $untouched 1: "));
        EXPECT_THAT(takeErr().toStdString(), HasSubstr(complaint));
        // The good call shows that no rest of the bad reply was left to be read as part of the
        // next one.
        EXPECT_EQ(outcomeOf(good), goodOutcome) << complaint;
    };
    Reply damaged = good.compressed();
    // Inverts one byte inside the compressed data, while the sizes in the header stay right.
    damaged.binary[5] = char(~damaged.binary[5]);
    expectFailure(damaged, "invalid compressed data");
    expectFailure(Reply::ok("[1, ", "[@Cart 7, null]").compressed(), "ERROR: response parsing failed: ");
    // A result has to be a literal. A call or a sum is refused and not evaluated, though a script
    // could contain it.
    expectFailure(Reply::ok("sys.println(1)", "[@Cart 7, null]").compressed(), "ERROR: response parsing failed: ");
    expectFailure(Reply::ok("1 + 2", "[@Cart 7, null]").compressed(), "ERROR: response parsing failed: ");
    expectFailure(Reply::ok("[1, ", "[@Cart 7, null]"), "ERROR: literal expected");
    expectFailure(nextElement("kind=\"ok\">\n\"cut\n"), "ZunStream.socketDataHandler(): Error: ");
    expectFailure(nextElement("kind=\"ok\">\n/* cut\n"), "ZunStream.socketDataHandler(): Error: ");
    // Nesting this deep must end in an error and not exhaust the stack.
    expectFailure(nextElement("kind=\"ok\">\n" + QString(200'000, '[') + "\n</res>\n"), "socketDataHandler(): Error: ");
    expectFailure(nextElement("kind=\"ok\" fileAttach=true size=-5 />\n"), "invalid size of binary part: -5");
    if (!overSocket())
        expectFailure(good.compressed().with("zip", 3), " bytes instead of 3");

    // Announces 10 but inflates to 9002 characters, so the limit has to apply to what really comes
    // out.
    const Reply bomb = Reply::ok('"' + QString(9000, 'x') + '"').compressed().with("size", 10);
    qputenv("ZUNARI_INFLATION_CEILING", "5000");
    expectFailure(bomb, "too large when inflated");
    // The same ceiling holds for a part that is not compressed, where the announced size alone is
    // enough to refuse it.
    expectFailure(Reply::file(QByteArray(6000, '#')), "invalid size of binary part: 6000");
    // Taken back, or the limit would stay for the rest of the process.
    qunsetenv("ZUNARI_INFLATION_CEILING");
}

TEST_P(RemoteCall, EveryCutOrAlteredBodyEndsTheCallOneWayOrTheOther)
{
    const QString body = R"([$k=>[[@Cart count=>1], (2, 'c'), [@Cart#3]], 1=>[@@N a=>{new Cart() {}}, b=>this], )"
                         R"("s"=>[#2020-01-02]];[@Cart 7, null])";
    // The call is parsed and analyzed once and then evaluated for each altered body, which avoids
    // loading a new script every time.
    const Ref<AbsNode> call = env().strToExpr("Caller.call(0)");
    call->analyze(env().getDefaultParser());
    for (qsizetype at = 1; at < body.size(); ++at) {
        // Each position gives two bodies: one that ends there and one that lacks just that
        // character.
        for (const QString& altered : {body.first(at), QString(body).remove(at, 1)}) {
            answer("get", at % 2 ? Reply::ok(altered) : Reply::ok(altered).compressed());
            call->eval(env());
            // Some alterations still parse, so either callback will do. Only silence, a call left
            // hanging, is a failure.
            ASSERT_NE(awaitOut(), "") << altered.toStdString();
        }
    }
    // Throws away the many reports of the loop, so that they don't count in what follows.
    takeErr();
    EXPECT_EQ(outcomeOf(good), goodOutcome);
}

TEST_P(RemoteCall, AReplyOfAnotherSessionOrToNoRequestIsDroppedWithItsBinaryPart)
{
    // The session has sid 12, so a reply for 8 is not its own.
    answer("get", good.compressed().with("sid", 8));
    run("Caller.call(0);");
    EXPECT_THAT(awaitErr().toStdString(), testing::EndsWith("ERROR: invalid server response sid: 8\n"));

    answer("get", good.compressed().with("rid", 77));
    run("Caller.call(0);");
    const QString text = "Error: stream received a response (rid=77) with no matching request";
    EXPECT_EQ(awaitErr(), "ZunStream.socketDataHandler(): " + text + '\n');
    // A reply that matches no request is also passed on as an error event of the connection.
    EXPECT_THAT(bootEvents, ElementsAre("error: " + text));

    answer("get", Reply::raw("<res />\n"));
    run("Caller.call(0);");
    EXPECT_EQ(awaitErr(), "ZunStream.socketDataHandler(): Error: MESSAGE HAD NO SIZE PREFIX\n");

    // Had the binary part of a dropped reply stayed in the stream, this call would read it as its
    // answer.
    EXPECT_EQ(outcomeOf(good), goodOutcome);
    EXPECT_EQ(takeErr(), "");
}

// A result record's text ends where the record does; a socket's bytes only wait for more.
class RemoteCallOverAmf : public RemoteCall {};

INSTANTIATE_TEST_SUITE_P(, RemoteCallOverAmf, testing::Values(BootFields::Transport::Http),
                         [](const auto&) { return "Amf"; });

TEST_P(RemoteCallOverAmf, AResultTextCutInsideItsSizePrefixIsReadBeyondItsEnd)
{
    // Both texts end before the size is complete. The error must come at once, since waiting for
    // the rest would never end.
    for (const QString cut : {"#00", "#"}) {
        answer("get", Reply::raw(cut));
        run("Caller.call(0);");
        EXPECT_EQ(awaitErr(),
                  "ZunStream.socketDataHandler(): Error: attempt to read beyond end of BlazeResult text part\n");
        EXPECT_EQ(outcomeOf(good), goodOutcome) << qPrintable(cut);
    }
    // Apart from the good calls, whose lines are already taken, no callback has printed.
    EXPECT_EQ(takeOut(), "");
    EXPECT_EQ(takeErr(), "");
}

TEST_P(RemoteCall, RepliesThatAStoppedLoopLeftUnreadComeWithTheNextData)
{
    // The server holds all answers back and sends them together.
    QString held;
    int expected = 0;
    // Collects a reply with the rid of each call and answers nothing until the expected number is
    // reached. With 2 expected, the first call gets none and the second gets both.
    server.methods["get"] = [&](const Request& call) {
        held += good.toWire(12, call["rid"]).text;
        return --expected > 0 ? Reply::none() : Reply::raw(std::exchange(held, {}));
    };

    expected = 2;
    // The exception leaves the reading loop while the second reply is still in the buffer.
    run(R"(new Cart().get(0) -> { throw new Exception("first"); }; Caller.call(0);)");
    EXPECT_THAT(awaitErr().toStdString(), testing::StartsWith("ZunStream.socketDataHandler(): "));
    EXPECT_EQ(takeOut(), "");
    // Any further data starts the loop again, which then finds the reply left over.
    roundTrip();
    EXPECT_EQ(takeOut(), goodOutcome + '\n');

    if (overSocket()) // so many replies need not come in one read
        return;
    // The loop gives up after 1001 replies, taking itself for endless, so 2 of the 1003 wait for
    // the next data.
    expected = 1003;
    run("for (int i = 0; i < 1003; i++) Caller.call(i);");
    EXPECT_EQ(awaitOut(1001).count('\n'), 1001);
    EXPECT_THAT(alerts, ElementsAre("Error: Possible infinite loop detected in ZunStream.socketDataHandler()"));
    roundTrip();
    EXPECT_EQ(takeOut().count('\n'), 2);
}

TEST_P(RemoteCall, FramesAndObjectsAreFreedOnceAnswered)
{
    answer("get", good);
    Collector::collect();
    const auto holdersAfter = [&](int calls) {
        run(QString("for (int i = 0; i < %1; i++) Caller.call([i]);").arg(calls));
        awaitOut(calls);
        // Collecting before counting leaves only what is still in use.
        Collector::collect();
        return Collector::holderCount();
    };
    // A first run brings in whatever is created only once, so that it does not count as growth.
    const size_t before = holdersAfter(1);
    // A single holder left behind by each call would add about 200, far beyond the margin of 20.
    EXPECT_LT(holdersAfter(200), before + 20); // the second script's own nodes stay
}

TEST_P(RemoteCall, VerboseModeLogsBothDirections)
{
    answer("get", Reply::ok("5", "[@Cart 7, null]"));
    run("sys.verbose = true; Caller.call(0);");
    // The log names the fields of the object, while the text on the wire gives only their values.
    // The seven lines are three sent, three received and one from the callback.
    EXPECT_EQ(awaitOut(7), "Client sent: <req sid=12 rid=1 kind=\"app\" async=true script=\"Test1\">\n"
                           "[@Cart count=>1, note=>null].get(0)\n</req>\n"
                           "Client received: <res sid=12 rid=1 kind=\"ok\">\n5;[@Cart 7, null]\n</res>\n"
                           "ok 5 7 mine\n");
}

} // namespace zun::test
