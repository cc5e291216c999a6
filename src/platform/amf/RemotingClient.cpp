#include "platform/amf/RemotingClient.h"

#include "Settings.h"
#include "platform/amf/Messages.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace zun::amf {

using namespace std::chrono_literals;

namespace {

const QString SEND_FAILED = QStringLiteral("Client.Error.MessageSend");
const QString TIMED_OUT = QStringLiteral("Client.Error.RequestTimeout");
const QString BAD_RESPONSE = QStringLiteral("Client.Error.BadResponse");
const Fault TOO_LARGE{BAD_RESPONSE, "The server's reply is too large"};

// The bodies of an envelope are counted in sixteen bits.
constexpr size_t MAX_BODIES = 0xFFFF;

// A server that fails below the level of messages answers with a plain status object.
Fault faultIn(const Value& status)
{
    if (status.toObject().className == ERROR_MESSAGE)
        return {status[u"faultCode"].toString(), status[u"faultString"].toString()};
    return {status[u"code"].toString(), status[u"description"].toString()};
}

} // namespace

RemotingClient::RemotingClient(Options options, FaultHandler onFault)
    : m_options(std::move(options)), m_onFault(std::move(onFault)), m_sizeLimit(Settings::inflationCeiling())
{
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

RemotingClient::~RemotingClient()
{
    for (const auto& [reply, post] : m_posts)
        reply->disconnect(this);
}

void RemotingClient::call(const QString& operation, Array arguments, ResultHandler onResult)
{
    m_waiting.push_back({operation, std::move(arguments), std::move(onResult)});
    postNextInTurn();
}

void RemotingClient::callOutOfTurn(const QString& operation, ResultHandler onResult)
{
    if (isConnected())
        post({{operation, {}, std::move(onResult)}}, false);
    else
        call(operation, {}, std::move(onResult));
}

void RemotingClient::callLast(const QString& operation, ResultHandler onResult)
{
    if (!isConnected() || m_waiting.size() >= MAX_BODIES)
        return call(operation, {}, std::move(onResult));
    std::vector<Call> calls(std::move_iterator(m_waiting.begin()), std::move_iterator(m_waiting.end()));
    m_waiting.clear();
    calls.push_back({operation, {}, std::move(onResult)});
    post(std::move(calls), false);
}

void RemotingClient::disconnectChannel()
{
    if (isConnected())
        post({{.command = DISCONNECT}}, false);
    m_clientId.reset();
    m_agentId = {};
}

void RemotingClient::whenSent(std::chrono::milliseconds limit, std::function<void()> done)
{
    m_whenSent.push_back(std::move(done));
    QTimer::singleShot(limit, this, &RemotingClient::runWhenSent);
    noteSent();
}

// Queued, since those who wait may destroy the client, and a reply's handler may be on the stack.
void RemotingClient::noteSent()
{
    const auto isUnsent = [](const auto& entry) { return !entry.second.sent; };
    if (!m_whenSent.empty() && std::ranges::none_of(m_posts, isUnsent))
        QMetaObject::invokeMethod(this, &RemotingClient::runWhenSent, Qt::QueuedConnection);
}

void RemotingClient::runWhenSent()
{
    for (const auto& done : std::exchange(m_whenSent, {}))
        done();
}

void RemotingClient::postNextInTurn()
{
    if (m_turnTaken || m_waiting.empty())
        return;
    if (!isConnected())
        return post({{.command = PING}}, true);
    std::vector<Call> next;
    next.push_back(std::move(m_waiting.front()));
    m_waiting.pop_front();
    post(std::move(next), true);
}

Value RemotingClient::messageFor(const Call& call) const
{
    const Member clientId{CLIENT_ID_HEADER, m_clientId.value_or(QStringLiteral("nil"))};
    if (call.command) {
        return makeMessage(COMMAND_MESSAGE, {{"operation", call.command}, {"correlationId", ""}}, "", {},
                           {.members = {{"DSMessagingVersion", 1}, clientId}}, Object());
    }
    return makeMessage(REMOTING_MESSAGE,
                       {{QStringLiteral("source"), {}}, {QStringLiteral("operation"), call.operation}},
                       m_options.destination, m_agentId,
                       {.members = {{QStringLiteral("DSEndpoint"), m_options.channelId},
                                    {QStringLiteral("DSRequestTimeout"), int(m_options.requestTimeout / 1s)},
                                    clientId}},
                       call.arguments);
}

void RemotingClient::post(std::vector<Call> calls, bool holdsTurn)
{
    std::vector<Body> bodies;
    for (Call& call : calls) {
        call.responseUri = '/' + QString::number(++m_responseCount);
        bodies.push_back({QStringLiteral("null"), call.responseUri, Array{messageFor(call)}});
        call.arguments.clear();
    }
    QByteArray envelope;
    try {
        envelope = writeEnvelope(bodies);
    } catch (const FormatError& error) {
        QTimer::singleShot(0, this, [this, fault = Fault{SEND_FAILED, error.what()}] {
            postNextInTurn();
            FaultHandler{m_onFault}(fault);
        });
        return;
    }

    QNetworkRequest request(m_options.endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(CONTENT_TYPE));
    request.setDecompressedSafetyCheckThreshold(m_sizeLimit);
    QNetworkReply* reply = m_network.post(request, envelope);
    m_posts.emplace(reply, Post{std::move(calls), holdsTurn});
    m_turnTaken |= holdsTurn;
    watch(*reply);
}

void RemotingClient::watch(QNetworkReply& reply)
{
    // Queued, so that no handler destroys the client, and the reply with it, from inside the reply's own code.
    connect(
        &reply, &QNetworkReply::finished, this, [this, &reply] { finish(reply); }, Qt::QueuedConnection);
    connect(&reply, &QNetworkReply::uploadProgress, this, [this, &reply](qint64 sent, qint64 total) {
        if (total > 0 && sent == total) {
            m_posts.at(&reply).sent = true;
            noteSent();
        }
    });
    connect(&reply, &QNetworkReply::readyRead, this, [this, &reply] {
        if (reply.bytesAvailable() > m_sizeLimit)
            abort(reply, TOO_LARGE);
    });
    auto* timeout = new QTimer(&reply);
    timeout->setSingleShot(true);
    timeout->callOnTimeout(this, [this, &reply] { abort(reply, {TIMED_OUT, "Request timed out"}); });
    timeout->start(m_options.requestTimeout);
}

void RemotingClient::abort(QNetworkReply& reply, const Fault& fault)
{
    if (!m_posts.contains(&reply) || reply.isFinished())
        return;
    m_posts[&reply].abortedFor = fault;
    reply.abort();
}

// The next call leaves before any handler runs, so the server works while the scripts do.
void RemotingClient::finish(QNetworkReply& reply)
{
    auto entry = m_posts.extract(&reply);
    if (!entry)
        return;
    reply.disconnect(this);
    reply.deleteLater();
    noteSent();
    const Post& post = entry.mapped();
    m_turnTaken &= !post.holdsTurn;
    const auto response = readResponse(reply, post);

    const QPointer alive(this);
    for (auto call = post.calls.begin(); alive && call != post.calls.end(); ++call) {
        const Fault* failure = std::get_if<Fault>(&response);
        const auto outcome = failure ? *failure : outcomeOf(*call, std::get<std::vector<Body>>(response));
        const Fault* fault = std::get_if<Fault>(&outcome);
        if (fault && call->command == PING)
            return failWaitingCalls(*fault);
        postNextInTurn();
        if (call->command)
            continue;
        if (fault)
            FaultHandler{m_onFault}(*fault); // a copy, since it may destroy the client
        else if (call->onResult)
            call->onResult(std::get<Value>(outcome));
    }
}

std::variant<std::vector<Body>, Fault> RemotingClient::readResponse(QNetworkReply& reply, const Post& post) const
{
    if (post.abortedFor)
        return *post.abortedFor;
    if (reply.error() != QNetworkReply::NoError)
        return Fault{SEND_FAILED, "Send failed: " + reply.errorString()};
    if (reply.bytesAvailable() > m_sizeLimit)
        return TOO_LARGE;
    try {
        return readEnvelope(reply.readAll(), m_options.externalClasses);
    } catch (const FormatError& error) {
        return Fault{BAD_RESPONSE, QString("The server's reply is unreadable: ") + error.what()};
    }
}

std::variant<Value, Fault> RemotingClient::outcomeOf(const Call& call, const std::vector<Body>& bodies)
{
    for (const Body& body : bodies) {
        // A failure of the whole envelope is addressed to no call.
        if (body.target == call.responseUri + "/onStatus" || body.target == u"/onStatus")
            return faultIn(body.value);
        if (body.target != call.responseUri + "/onResult")
            continue;
        const QString& className = body.value.toObject().className;
        if (className == ERROR_MESSAGE)
            return faultIn(body.value);
        if (className != ACKNOWLEDGE_MESSAGE)
            break;
        if (call.command == PING)
            m_clientId = body.value[u"headers"][CLIENT_ID_HEADER].toString();
        else if (!call.command)
            m_agentId = body.value[u"clientId"];
        return body.value[u"body"];
    }
    return Fault{BAD_RESPONSE, "The server's reply holds no acknowledgement"};
}

void RemotingClient::failWaitingCalls(const Fault& fault)
{
    const FaultHandler onFault = m_onFault;
    const QPointer alive(this);
    for (size_t left = std::exchange(m_waiting, {}).size(); alive && left > 0; --left)
        onFault(fault);
}

} // namespace zun::amf
