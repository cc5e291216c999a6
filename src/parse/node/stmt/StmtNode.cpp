/*
 * Translates jumps between their two forms, a Completion and a C++ exception. eval goes one way
 * through throwIfJump, execCatchingJumps the other, so a jump can cross code that only passes
 * values.
 */
#include "parse/node/stmt/StmtNode.h"

#include "run/Env.h"

namespace zun {

void StmtNode::throwIfJump(Env& env, Completion completion)
{
    switch (completion) {
    case Completion::Normal: return;
    case Completion::Break: throw BreakThrow();
    case Completion::Continue: throw ContinueThrow();
    // The value moves from env into the exception, and execCatchingJumps puts it back into
    // env.returnValue.
    case Completion::Return: throw ReturnThrow(env.returnValue.take());
    case Completion::Throw: return; // the exception goes on as the environment's state
    }
}

Value StmtNode::eval(Env& env)
{
    throwIfJump(env, exec(env));
    return VoidNode::self;
}

Completion StmtNode::execCatchingJumps(Env& env, AbsNode& stmt)
{
    try {
        return stmt.exec(env);
    } catch (const BreakThrow&) {
        return Completion::Break;
    } catch (const ContinueThrow&) {
        return Completion::Continue;
    } catch (const ReturnThrow& jump) {
        env.returnValue = jump.getValue();
        return Completion::Return;
    }
}

void ExprStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppAlt2(env, margin, buffer, flags);
    buffer.append(";\n");
}

// The form without semicolon and line end, for places such as the head of a for loop.
void ExprStmtNode::ppAlt2(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_expr->pp(env, margin, buffer, flags);
}

} // namespace zun
