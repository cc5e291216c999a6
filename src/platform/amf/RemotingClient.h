// Calls the operations of one destination of an AMF remoting server, over HTTP or HTTPS.
//
// Posts that are under way together can overtake each other, so ordinary calls leave one at a time, each when the one
// before has been answered. The first post is the ping, which earns the client id and the session cookie.
#pragma once

#include "platform/amf/Envelope.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

class QNetworkReply;

namespace zun::amf {

struct Fault {
    QString code;
    QString text;

    QString toString() const { return text + " (" + code + ")"; }
};

// Handlers run from the event loop and must not throw. They may call, disconnect or destroy the client.
class RemotingClient : public QObject {
public:
    using ResultHandler = std::function<void(const Value&)>;
    using FaultHandler = std::function<void(const Fault&)>;

    struct Options {
        QUrl endpoint;
        QString channelId;
        QString destination;
        std::chrono::milliseconds requestTimeout;
        ExternalClasses externalClasses;
    };

    RemotingClient(Options options, FaultHandler onFault);
    ~RemotingClient() override;

    // Each call ends with its result or with one fault.
    void call(const QString& operation, Array arguments, ResultHandler onResult);

    // Does not wait behind a slow call.
    void callOutOfTurn(const QString& operation, ResultHandler onResult);

    // Leaves at once, in one envelope behind all calls that still wait for their turn.
    void callLast(const QString& operation, ResultHandler onResult);

    // For a program that is about to quit, and so to lose what it has posted: `done` runs from the event loop once
    // the bytes of every post have left, or when the time is up, whichever comes first.
    void whenSent(std::chrono::milliseconds limit, std::function<void()> done);

    // Tells the server that this client is gone. A later call connects anew.
    void disconnectChannel();

private:
    struct Call {
        QString operation; // empty for a command
        Array arguments;
        ResultHandler onResult;
        int command = 0;
        QString responseUri;
    };

    struct Post {
        std::vector<Call> calls;
        bool holdsTurn = false;
        bool sent = false;
        std::optional<Fault> abortedFor;
    };

    bool isConnected() const { return m_clientId.has_value(); }
    void postNextInTurn();
    void post(std::vector<Call> calls, bool holdsTurn);
    Value messageFor(const Call& call) const;
    void watch(QNetworkReply& reply);
    void abort(QNetworkReply& reply, const Fault& fault);
    void finish(QNetworkReply& reply);
    std::variant<std::vector<Body>, Fault> readResponse(QNetworkReply& reply, const Post& post) const;
    std::variant<Value, Fault> outcomeOf(const Call& call, const std::vector<Body>& bodies);
    void failWaitingCalls(const Fault& fault);
    void noteSent();
    void runWhenSent();

    Options m_options;
    FaultHandler m_onFault;
    QNetworkAccessManager m_network; // its cookie jar holds the session
    qint64 m_sizeLimit;
    std::deque<Call> m_waiting;
    std::unordered_map<QNetworkReply*, Post> m_posts;
    bool m_turnTaken = false;
    std::optional<QString> m_clientId;
    Value m_agentId; // what messages call "clientId": the server's name for this user of the destination
    quint64 m_responseCount = 0;
    std::vector<std::function<void()>> m_whenSent;
};

} // namespace zun::amf
