// The stand-in's AMF endpoint. It is as strict as a real one: a call needs the session cookie and the client id that
// the ping was given, and the right destination.
#pragma once

#include "platform/amf/Envelope.h"
#include "standin/server/Http.h"
#include "standin/server/Service.h"

namespace zun::standin {

class Gateway {
public:
    static constexpr char PATH[] = "/ZUNBlaze/messagebroker/amf";

    explicit Gateway(Service& service) : m_service(service) {}

    HttpResponse answer(const HttpRequest& request);

    bool newSession = true; // the answer to isNewBlazeSession
    bool healthy = true;    // the answer to isHealthy
    QString failingOperation;

    // All that came, in order, the commands as "ping" and "disconnect". Kept while the service keeps its requests.
    QStringList operations;

private:
    struct Session {
        QString clientId;
        int sid = 0;
    };

    amf::Value answerMessage(const amf::Value& message, Session& session);
    amf::Value perform(const QString& operation, const amf::Array& arguments, Session& session);
    amf::Value makeRequest(const amf::Object& record, Session& session);

    Service& m_service;
    QHash<QByteArray, Session> m_sessions; // by cookie
};

} // namespace zun::standin
