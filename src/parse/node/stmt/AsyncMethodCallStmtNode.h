// `x = call ?? guard -> callback -> errorCallback;`
//
// A local method runs at once, and then the callback. For a remote one the statement only sends the request; the
// stream that gets the reply finishes it, with the caller's frame on top again. The guard matters only locally.
#pragma once

#include "parse/node/stmt/StmtNode.h"

#include <exception>

namespace zun {

class ClassObj;
class MethodCallExprNode;

class AsyncMethodCallStmtNode final : public StmtNode {
public:
    // `callExpr` is an ExprStmtNode or a VarNode. `strictGuard` stands for "??". Guard and error callback may be null.
    AsyncMethodCallStmtNode(Location location, Ref<AbsNode> callExpr, Ref<AbsNode> guard, bool strictGuard,
                            Ref<AbsNode> callback, Ref<AbsNode> errCallback)
        : StmtNode(location), m_callExpr(std::move(callExpr)), m_guard(std::move(guard)), m_strictGuard(strictGuard),
          m_callback(std::move(callback)), m_errCallback(std::move(errCallback))
    {}
    ~AsyncMethodCallStmtNode() override;

    // The exception object of the last error reply, until the next such statement starts; else null.
    static ClassObj* getLastFailure();

    // A reply has come: assigns its content (a null pointer counts as null) and runs the callback.
    void succeed(Env& env, Value content);

    // An error reply has come: records the failure and runs the error callback. False when there is none.
    bool fail(Env& env, const std::exception& error);

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Completion execLocally(Env& env, bool withCallbacks);

    Ref<AbsNode> m_callExpr;
    Ref<AbsNode> m_guard;
    bool m_strictGuard;
    Ref<AbsNode> m_callback;
    Ref<AbsNode> m_errCallback;
    Ref<MethodCallExprNode> m_call;
};

} // namespace zun
