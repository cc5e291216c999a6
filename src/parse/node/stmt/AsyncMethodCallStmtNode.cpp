#include "parse/node/stmt/AsyncMethodCallStmtNode.h"

#include "parse/node/expr/AssignExprNode.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

constinit Immortal<Ref<ClassObj>> lastFailure;

// The assignment, declaration or call that the statement consists of.
AbsNode& contentOf(AbsNode& stmt)
{
    const auto* exprStmt = stmt.as<ExprStmtNode>();
    return exprStmt ? *exprStmt->getExpr() : stmt;
}

MethodCallExprNode* findCall(AbsNode& content)
{
    if (const auto* assignment = content.as<AssignExprNode>())
        return findCall(*assignment->getRight());
    if (const auto* var = content.as<VarNode>(); var && var->getInitExpr())
        return findCall(*var->getInitExpr());
    return content.as<MethodCallExprNode>();
}

// The method that made the call has gone on or returned, so a jump can end no more than the callback, and an exception
// goes to the host code that handles the reply.
void runAfterReply(Env& env, AbsNode& callback)
{
    StmtNode::execCatchingJumps(env, callback);
    env.returnValue = Slot();
    env.raiseThrown();
}

void ppCallback(Env& env, const AbsNode& callback, int margin, StrBuffer& buffer, PrintFlags flags)
{
    buffer.append("->");
    if (callback.is<BlockNode>())
        callback.ppAlt(env, margin, buffer, flags);
    else
        callback.pp(env, 0, buffer.append(' '), flags);
}

} // namespace

AsyncMethodCallStmtNode::~AsyncMethodCallStmtNode()
{
    if (m_call)
        m_call->setAsync(nullptr);
}

ClassObj* AsyncMethodCallStmtNode::getLastFailure()
{
    return lastFailure->get();
}

void AsyncMethodCallStmtNode::analyze(Parser& parser)
{
    m_callExpr->analyze(parser);
    if (m_guard) {
        m_guard->analyze(parser);
        if (m_guard->getType() != TypeNode::booleanType)
            parser.error(lineOr(*m_guard, this), "async guard expression must be boolean");
    }
    m_callback->analyze(parser);
    if (m_errCallback)
        m_errCallback->analyze(parser);

    m_call = findCall(contentOf(*m_callExpr));
    if (m_call)
        m_call->setAsync(this);
}

Completion AsyncMethodCallStmtNode::exec(Env& env)
{
    if (env.throwing()) [[unlikely]]
        return Completion::Throw;
    const bool guardPassed = !m_guard || m_guard->evalBool(env) == Truth::True;
    *lastFailure = nullptr;
    if (m_call && m_call->hasRemoteBody())
        return m_call->exec(env);
    if (m_call)
        m_call->setAsync(nullptr);
    return execLocally(env, guardPassed || !m_strictGuard);
}

Completion AsyncMethodCallStmtNode::execLocally(Env& env, bool withCallbacks)
{
    try {
        const Completion completion = execCatchingJumps(env, *m_callExpr);
        // A run-time error, unlike a script exception, goes to the error callback.
        if (env.throwing() && !env.thrown().exception && withCallbacks && m_errCallback) {
            env.takeThrown();
            return m_errCallback->exec(env);
        }
        return withCallbacks && completion == Completion::Normal ? execCatchingJumps(env, *m_callback) : completion;
    } catch (const ZunException&) {
        throw;
    } catch (const std::exception& error) {
        if (!withCallbacks || !m_errCallback) {
            env.errorWrap(this, error);
            return Completion::Normal;
        }
    }
    return m_errCallback->exec(env);
}

void AsyncMethodCallStmtNode::succeed(Env& env, Value content)
{
    if (!content)
        content = NullNode::self;
    AbsNode& target = contentOf(*m_callExpr);
    if (auto* assignment = target.as<AssignExprNode>())
        assignment->assignPreEvaled(env, std::move(content));
    else if (const auto* var = target.as<VarNode>())
        var->store(env, std::move(content));
    env.raiseThrown();
    runAfterReply(env, *m_callback);
}

bool AsyncMethodCallStmtNode::fail(Env& env, const std::exception& error)
{
    const auto* thrown = dynamic_cast<const ZunException*>(&error);
    *lastFailure = thrown ? thrown->getException() : ZunException::createClassObj(env, this, messageOf(error));
    if (m_errCallback)
        runAfterReply(env, *m_errCallback);
    return bool(m_errCallback);
}

void AsyncMethodCallStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_callExpr->ppAlt2(env, margin, buffer, flags);
    if (m_guard)
        m_guard->pp(env, 0, buffer.append(m_strictGuard ? " ?? " : " ?> "), flags);
    ppCallback(env, *m_callback, margin, buffer.append(' '), flags);
    if (m_errCallback)
        ppCallback(env, *m_errCallback, margin, buffer.append(m_callback->is<BlockNode>() ? "" : " "), flags);
    buffer.append(";\n");
}

} // namespace zun
