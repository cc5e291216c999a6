#include "standin/server/Gateway.h"

#include "Settings.h"
#include "platform/amf/Messages.h"

namespace zun::standin {

namespace {

QString operationOf(const amf::Value& message)
{
    const amf::Value operation = message[u"operation"];
    if (message.toObject().className == amf::COMMAND_MESSAGE)
        return operation.toNumber() == double(amf::PING) ? "ping" : "disconnect";
    return operation.toString();
}

void require(bool condition, const char* complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

} // namespace

HttpResponse Gateway::answer(const HttpRequest& request)
{
    if (request.method != "POST" || request.headers["content-type"] != amf::CONTENT_TYPE)
        return {.status = 400};

    HttpResponse response{.headers = {{"Content-Type", amf::CONTENT_TYPE}}};
    QByteArray cookie = request.headers["cookie"];
    if (!m_sessions.contains(cookie)) {
        cookie = "JSESSIONID=" + amf::newId().toLatin1();
        response.headers.insert("Set-Cookie", cookie + "; Path=/ZUNBlaze");
    }
    std::vector<amf::Body> answers;
    for (const amf::Body& body : amf::readEnvelope(request.body, {{Settings::amfRequestClass(), 2}})) {
        require(body.value.toArray().size() == 1, "a body must hold one message");
        const amf::Value answer = answerMessage(body.value.toArray().front(), m_sessions[cookie]);
        const bool failed = answer.toObject().className == amf::ERROR_MESSAGE;
        answers.push_back({body.response + (failed ? "/onStatus" : "/onResult"), "", answer});
    }
    response.body = amf::writeEnvelope(answers);
    return response;
}

amf::Value Gateway::answerMessage(const amf::Value& message, Session& session)
{
    const QString operation = operationOf(message);
    if (m_service.keepsRequests)
        operations << operation;

    std::vector<amf::Member> members{{"correlationId", message[u"messageId"]}};
    amf::Object headers;
    amf::Value result;
    try {
        require(operation != failingOperation, "the operation was told to fail");
        if (operation == u"ping") {
            session.clientId = amf::newId();
            headers.members = {{"DSMessagingVersion", 1}, {amf::CLIENT_ID_HEADER, session.clientId}};
        } else if (operation != u"disconnect") {
            const QString clientId = message[u"headers"][amf::CLIENT_ID_HEADER].toString();
            require(!clientId.isEmpty() && clientId == session.clientId, "the client id is not this session's");
            require(message[u"destination"].toString() == u"ZunBlazeService", "unknown destination");
            result = perform(operation, message[u"body"].toArray(), session);
        }
    } catch (const std::runtime_error& error) {
        members.insert(members.end(), {{"faultCode", "Server.Processing"}, {"faultString", error.what()}});
        return amf::makeMessage(amf::ERROR_MESSAGE, members, {}, {}, {}, {});
    }
    return amf::makeMessage(amf::ACKNOWLEDGE_MESSAGE, members, {}, session.clientId, headers, result);
}

amf::Value Gateway::perform(const QString& operation, const amf::Array& arguments, Session& session)
{
    if (operation == u"makeRequest" && arguments.size() == 1)
        return makeRequest(arguments.front().toObject(), session);
    if (operation == u"isNewBlazeSession")
        return newSession;
    if (operation == u"isHealthy")
        return healthy;
    require(operation == u"resetSession" || operation == u"endSession", "unknown operation");
    session.sid = 0;
    return {};
}

amf::Value Gateway::makeRequest(const amf::Object& record, Session& session)
{
    require(record.externalForm.size() == 2, "a request record is expected");
    Request request(record.externalForm[0].toString());
    request.setBinaryPart(record.externalForm[1].toBytes());
    const Wire wire = m_service.answer(request, session.sid);
    return amf::Object{.className = Settings::amfResultClass(),
                       .externalForm = {wire.text, wire.binary.isEmpty() ? amf::Value() : amf::Value(wire.binary)}};
}

} // namespace zun::standin
