#include "core/server/ServerTest.h"

#include "Globals.h"
#include "parse/node/value/Constants.h"
#include "run/sys/SysDefs.h"

namespace zun::test {

namespace {

QString awaitLines(int lines, const std::function<QString()>& take)
{
    QString text;
    // Each take empties the source, so the pieces are gathered in text. More lines than asked for
    // may come back, and fewer after a timeout.
    EXPECT_TRUE(runUntil([&] { return (text += take()).count(u'\n') >= lines; }, std::chrono::seconds(10)));
    return text;
}

} // namespace

ServerTest::~ServerTest()
{
    // The loader attribute and the service slot outlive the fixture, so neither may go on pointing
    // into it.
    session().reset();
    SysDefs::loaderAttr().setValue(NullNode::self);
    Service<ErrorDisplay>::install(nullptr);
}

BootFields ServerTest::bootFields(Transport transport)
{
    BootFields boot("App:Main", server.address(), transport);
    boot.callback = [this](BootFields::Event event, const QString& text) {
        // Indexed by the number of the event, so the order must match the enumeration.
        static const QStringList names{"connect", "close", "data", "error: "};
        if (event != BootFields::Event::Data)
            bootEvents << names[int(event)] + text;
    };
    return boot;
}

void ServerTest::connect(const BootFields& boot, ZunStream& stream)
{
    // A value left from an earlier connection would end the wait below at once.
    Globals::bootClientIP.reset();
    SysDefs::loaderAttr().setValue(&stream);
    stream.session().reset();
    stream.session().openClientSocket(boot, {});
    ASSERT_TRUE(runUntil([] { return Globals::bootClientIP.has_value(); }));
    takeOut();
    bootEvents.clear();
}

QString ServerTest::awaitOut(int lines)
{
    return awaitLines(lines, [this] { return takeOut(); });
}

QString ServerTest::awaitErr(int lines)
{
    return awaitLines(lines, [this] { return takeErr(); });
}

void ServerTest::answer(const QString& method, const standin::Reply& reply)
{
    server.methods[method] = [reply](const standin::Request&) { return reply; };
}

void ServerTest::roundTrip()
{
    answer("nothing", standin::Reply::ok());
    bool answered = false;
    const Ref<RequestNode> request = session().createRequestNode(Globals::APP);
    request->setContent(env().strToExpr("Server.nothing()"));
    request->completion.succeeded = [&](const ResponseNode&) { answered = true; };
    session().sendRequest({}, *request);
    ASSERT_TRUE(runUntil([&] { return answered; }));
}

void ServerTest::showErrorAlert(const QString& title, const QString& text, std::function<void()>)
{
    alerts << title + ": " + text;
}

} // namespace zun::test
