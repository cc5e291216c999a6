// A <req> message, with what the client must remember until it is answered. Session::createRequestNode makes them.
//
// A request is not traced: while it is pending, all that it holds counts as a root.
#pragma once

#include "parse/node/message/ReqRespNode.h"
#include "parse/node/stmt/AsyncMethodCallStmtNode.h"
#include "run/StackFrame.h"

#include <functional>

namespace zun {

class ResponseNode;

class RequestNode final : public ReqRespNode {
public:
    RequestNode(int sid, int rid, const QString& kind, const QString& cmd);

    int getRid() const { return m_rid; }

    // The statement whose target and callbacks wait for the reply; null unless the content is a call that has one.
    AsyncMethodCallStmtNode* getAsyncCall() const { return m_asyncCall.get(); }
    StackFrame* getCallerFrame() const { return m_callerFrame.get(); }

    // Notes that statement, the position of the call and the frame on top of the stack: the content goes once it is
    // sent.
    void rememberCaller(Env& env);

    // How a command of the channel ends. Each may be empty.
    struct Completion {
        std::function<void(const ResponseNode&)> succeeded;
        std::function<void(const QString& reason)> failed; // the reply was unusable
        std::function<void()> refused;                     // the server answered with an error
    };
    Completion completion;

private:
    bool isRequest() const override { return true; }

    int m_rid;
    Ref<AsyncMethodCallStmtNode> m_asyncCall;
    Ref<StackFrame> m_callerFrame;
};

} // namespace zun
