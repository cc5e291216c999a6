// One run over the data that a session's transport holds: reads each reply, finds its request, collects its binary
// part and has it applied. Script code runs inside, and may send, queue, close the stream or reset the session.
//
// An error that gets out of a turn is logged and stops the run. What is unread then waits for the next data.
#pragma once

#include "io/server/Session.h"

namespace zun {

class ResponseLoop {
public:
    explicit ResponseLoop(Session& session);

    void run() noexcept;

    // The connection has closed in the middle of a reply.
    void reportCutReply() noexcept;

private:
    enum class Turn { Waiting, Uncounted, Counted, Failed };

    Turn guarded(Turn (ResponseLoop::*step)()) noexcept;
    void report(const std::exception& error) noexcept;

    Turn readReply();
    Turn readBinaryPart();
    Turn sendQueuedRequest();

    bool parse(QString element, ResponseNode& response);
    bool validate(const ResponseNode& response);
    Turn dispatch(ResponseNode& response);
    void takeFirstReply(const ResponseNode& response);
    void awaitBinaryPart(RequestNode& request, ResponseNode& response);
    Ref<RequestNode> takeRequestOfMalformed(const ResponseNode& response);
    Ref<RequestNode> takeRequest(int rid);

    Session& m_session;
    Env& m_env;
    Ref<ZunStream> m_stream;
    Ref<Transport> m_transport;
};

} // namespace zun
