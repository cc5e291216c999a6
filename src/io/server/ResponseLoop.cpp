/*
 * Works through the transport's data in turns: each turn reads either a reply or the binary part
 * that the last reply announced. A reply is parsed, checked against the session id, matched with
 * its pending request and applied, or set aside until its bytes have come. After a reply, one
 * queued request is sent. Script code may change the session during a turn, so the loop looks at
 * the session's state again before the next one.
 */
#include "io/server/ResponseLoop.h"

#include "Globals.h"
#include "Settings.h"
#include "io/IOUtil.h"
#include "io/ZunStream.h"
#include "io/server/Replies.h"
#include "parse/Parser.h"
#include "parse/node/value/Values.h"
#include "run/Env.h"
#include "run/GuiServices.h"

#include <QScopeGuard>

namespace zun {

using BinaryKind = ResponseNode::BinaryKind;

namespace {

constexpr int MAX_TURNS = 1000;

void showErrorBox(const QString& text)
{
    if (ErrorDisplay* display = Service<ErrorDisplay>::get())
        display->showErrorAlert("Error", text, {});
    else
        IOUtil::logErr(text);
}

} // namespace

// The references to the stream and the transport keep both alive during the run, even if a script
// makes the session let go of them.
ResponseLoop::ResponseLoop(Session& session)
    : m_session(session), m_env(session.m_env), m_stream(&session.m_stream), m_transport(session.m_transport)
{}

void ResponseLoop::run() noexcept
{
    m_session.bootCallback(BootFields::Event::Data);
    for (int counted = 0; m_session.m_transport == m_transport && !m_session.m_ended;) {
        // Noted before the step, because the step itself sets or clears the pending part.
        const bool readsBytes = m_session.m_pendingBinPart.has_value();
        const Turn turn = guarded(readsBytes ? &ResponseLoop::readBinaryPart : &ResponseLoop::readReply);
        if (turn == Turn::Waiting)
            return;
        // Comes before the test for failure, so a queued request still leaves after a reply that
        // went wrong.
        if (!readsBytes && guarded(&ResponseLoop::sendQueuedRequest) == Turn::Failed)
            return;
        if (turn == Turn::Failed)
            return;
        // Only good replies with a matching request count. 1000 of them pass in one run, and the
        // next one ends it with the message.
        if (turn == Turn::Counted && ++counted > MAX_TURNS)
            return showErrorBox("Possible infinite loop detected in ZunStream.socketDataHandler()");
    }
}

ResponseLoop::Turn ResponseLoop::guarded(Turn (ResponseLoop::*step)()) noexcept
{
    try {
        // Whatever a step throws must derive from std::exception; anything else would meet the
        // noexcept and end the program.
        return (this->*step)();
    } catch (const std::exception& error) {
        report(error);
        return Turn::Failed;
    }
}

void ResponseLoop::report(const std::exception& error) noexcept
{
    const QString text = textOf(error);
    IOUtil::logErr("ZunStream.socketDataHandler(): " + text);
    m_session.bootCallback(BootFields::Event::Error, text);
}

void ResponseLoop::reportCutReply() noexcept
{
    // Without this the first bytes to arrive next would be read as the rest of the lost part.
    m_session.m_pendingBinPart.reset();
    report(Error("the connection closed in the middle of a response"));
}

ResponseLoop::Turn ResponseLoop::sendQueuedRequest()
{
    auto& queue = m_session.m_requestQueue;
    // The transport is compared again, since the reply just handled may have led to a change.
    if (!queue.empty() && m_session.m_transport == m_transport) {
        const Ref<RequestNode> request = std::move(queue.back());
        queue.pop_back();
        // Filled in at sending time, because a request can be queued before the first reply has
        // brought the session id.
        request->putNumber(Globals::SID, m_session.m_clientSid);
        m_session.sendRequest({}, *request);
    }
    return Turn::Uncounted;
}

ResponseLoop::Turn ResponseLoop::readReply()
{
    std::optional<QString> element = m_transport->takeElement();
    if (!element)
        return Turn::Waiting;
    Collector::collectIfDue();

    // However the turn ends, bytes that nobody has claimed must not be read as the next message.
    const auto response = make<ResponseNode>();
    // Covers the early exits: a malformed reply, a foreign session id, an error reply, an unknown
    // request and a refused size. When awaitBinaryPart() has set the part aside, the bytes stay
    // for the next turn.
    const auto leaveNoBytes = qScopeGuard([&] {
        if (!m_session.m_pendingBinPart && response->getBinaryKind() != BinaryKind::None)
            m_transport->skipBinaryPart(response->getPhysicalSize());
    });
    if (!parse(std::move(*element), *response))
        return Turn::Uncounted;
    const bool ours = validate(*response);
    response->show(m_env);
    return ours ? dispatch(*response) : Turn::Uncounted;
}

bool ResponseLoop::validate(const ResponseNode& response)
{
    // Zero means that no id has been assigned yet, so the first reply is accepted with any id.
    if (m_session.m_clientSid == 0)
        return true;
    const int sid = response.getSid(m_env);
    if (sid != m_session.m_clientSid)
        m_env.error(&response, "invalid server response sid: " + QString::number(sid));
    return sid == m_session.m_clientSid;
}

// Nothing of a malformed reply is applied. Its request fails when it can be told which one that is.
bool ResponseLoop::parse(QString element, ResponseNode& response)
{
    const QString complaint = QStringLiteral("stream received a malformed response");
    try {
        StrBuffer text(std::move(element));
        if (Parser(m_env, text).parseServerResponse(response, *m_stream))
            return true;
    } catch (const std::exception& error) {
        // The request is failed first and the error then travels on, which stops the run. If the
        // parser merely returns false, failing the request is enough and the run continues.
        if (const Ref<RequestNode> request = takeRequestOfMalformed(response))
            Replies::fail(m_env, *request, messageOf(error));
        throw;
    }
    const Ref<RequestNode> request = takeRequestOfMalformed(response);
    if (!request)
        throw Error(complaint);
    Replies::fail(m_env, *request, complaint);
    return false;
}

Ref<RequestNode> ResponseLoop::takeRequestOfMalformed(const ResponseNode& response)
{
    const std::optional rid = response.findNumber(Globals::RID);
    // validate() has not run yet, so the session id is compared here. A reply without one compares
    // unequal and matches no request.
    if (!rid || response.findNumber(Globals::SID) != m_session.m_clientSid)
        return nullptr;
    return takeRequest(toInt32(double(*rid)));
}

Ref<RequestNode> ResponseLoop::takeRequest(int rid)
{
    // Extracting removes the entry, so a second reply with the same id finds no request and makes
    // dispatch() throw.
    auto entry = m_session.m_pendingReqs.extract(rid);
    return entry ? std::move(entry.mapped()) : nullptr;
}

ResponseLoop::Turn ResponseLoop::dispatch(ResponseNode& response)
{
    if (m_session.m_clientSid == 0) {
        takeFirstReply(response);
        return Turn::Uncounted;
    }
    const int rid = response.getRid(m_env);
    const Ref<RequestNode> request = takeRequest(rid);
    if (!request)
        throw Error("stream received a response (rid=" + QString::number(rid) + ") with no matching request");

    if (response.hasError()) {
        Replies::applyError(m_env, *request, response);
        return Turn::Uncounted;
    }
    if (response.getBinaryKind() == BinaryKind::None)
        Replies::apply(m_env, *request, response);
    else
        awaitBinaryPart(*request, response);
    return Turn::Counted;
}

void ResponseLoop::takeFirstReply(const ResponseNode& response)
{
    m_session.m_clientSid = response.getSid(m_env);
    if (const std::optional minZip = response.findNumber(Globals::MIN_ZIP))
        Globals::defaultMinZip = toInt32(double(*minZip));
    if (const auto* client = response.getProp(Globals::CLIENT)->as<StrNode>())
        Globals::bootClientIP = client->getValue();
    // The session id has been taken over by now, even if the reply carries an error.
    if (response.hasError() && !response.getError().isEmpty())
        showErrorBox(response.getError());
}

void ResponseLoop::awaitBinaryPart(RequestNode& request, ResponseNode& response)
{
    // A property that is absent counts as 0 and passes, as does a size equal to the ceiling. After
    // a rejection nothing is pending, so readReply() skips the announced bytes.
    for (const QString& property : {Globals::SIZE, Globals::ZIP}) {
        const qint64 size = response.findNumber(property).value_or(0);
        if (size < 0 || size > Settings::inflationCeiling())
            return Replies::reject(m_env, request, "invalid size of binary part: " + QString::number(size));
    }
    m_session.m_pendingBinPart = {&request, &response};
}

ResponseLoop::Turn ResponseLoop::readBinaryPart()
{
    const qint64 size = m_session.m_pendingBinPart->response->getPhysicalSize();
    std::optional<QByteArray> bytes = m_transport->takeBinaryPart(size);
    if (!bytes)
        return Turn::Waiting;

    // Cleared before anything is applied. If a callback threw while the part was still pending,
    // the next run would take the following bytes for it.
    const auto [request, response] = *std::exchange(m_session.m_pendingBinPart, std::nullopt);
    // Can differ with a transport that hands over its part whole, whatever size was asked for.
    if (bytes->size() != size) {
        Replies::reject(m_env, *request,
                        QString("binary part has %1 bytes instead of %2").arg(bytes->size()).arg(size));
    } else if (response->getBinaryKind() == BinaryKind::Message) {
        Replies::applyCompressed(*m_stream, *request, *response, *bytes);
    } else {
        // File data is passed on as it came; a handler that needs it unpacked does that itself.
        response->setFileData(std::move(bytes));
        Replies::apply(m_env, *request, *response);
    }
    // The reply was already counted in dispatch(), so its bytes do not count again.
    return Turn::Uncounted;
}

} // namespace zun
