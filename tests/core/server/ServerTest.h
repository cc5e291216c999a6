// A runtime whose boot stream talks to a stand-in server. Tests of this fixture run once over each transport.
#pragma once

#include "core/ScriptTest.h"
#include "io/server/Session.h"
#include "run/GuiServices.h"
#include "support/Loopback.h"

namespace zun::test {

class ServerTest : public ScriptTest, ErrorDisplay {
protected:
    using Transport = BootFields::Transport;

    ServerTest() { Service<ErrorDisplay>::install(this); }
    ~ServerTest() override;

    BootFields bootFields(Transport transport);
    Session& session() const { return bootStream().session(); }

    // Opens the channel as sys.loader and waits for the answer to the hello.
    void connect(Transport transport) { connect(bootFields(transport)); }
    void connect(const BootFields& boot) { connect(boot, bootStream()); }
    void connect(const BootFields& boot, ZunStream& stream);

    // Waits until so many lines have been written, and takes them.
    QString awaitOut(int lines = 1);
    QString awaitErr(int lines = 1);

    // Makes the server answer each call of the method so.
    void answer(const QString& method, const standin::Reply& reply);

    // One remote call that changes nothing: queued requests leave behind it, and earlier replies come before it.
    void roundTrip();

    // The last request's element, without prefix and newlines.
    QString lastRequest() const { return server.requests.back().text.mid(6).trimmed(); }

    standin::Server server;
    QStringList alerts;     // "title: text"
    QStringList bootEvents; // all but Data

private:
    void showError(const QString&, const QString&, const QString&) override {}
    void showErrorAlert(const QString& title, const QString& text, std::function<void()>) override;
    void alert(const QString& text) override { alerts << text; }
};

class EachTransport : public ServerTest, public testing::WithParamInterface<BootFields::Transport> {
protected:
    void SetUp() override { connect(GetParam()); }
    bool overSocket() const { return GetParam() == Transport::Socket; }
};

#define FOR_EACH_TRANSPORT(fixture)                                                                                    \
    INSTANTIATE_TEST_SUITE_P(, fixture, testing::Values(BootFields::Transport::Http, BootFields::Transport::Socket),   \
                             [](const auto& info) { return info.index ? "Socket" : "Amf"; })

} // namespace zun::test
