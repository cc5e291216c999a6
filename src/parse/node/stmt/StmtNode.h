// The base of the statements, and the statement form of an expression.
//
// A statement runs through exec(), and a jump travels as its Completion. Only a caller that wants a value, and so has
// no way to hand a Completion on, makes the jump an exception.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class StmtNode : public DebugNode {
public:
    // Throws the ReturnThrow, BreakThrow or ContinueThrow that stands for the completion, if it is a jump. A Throw
    // needs nothing: its exception waits in Env whatever the caller does.
    static void throwIfJump(Env& env, Completion completion);

    // The way back: runs the statement, and gives a jump that was thrown inside it as its completion.
    static Completion execCatchingJumps(Env& env, AbsNode& stmt);

    Value eval(Env& env) override;
    Completion exec(Env& env) override = 0;

protected:
    using DebugNode::DebugNode;
};

class ExprStmtNode final : public DebugNode {
public:
    ExprStmtNode(Location location, Ref<AbsNode> expr) : DebugNode(location), m_expr(std::move(expr)) {}

    AbsNode* getExpr() const { return m_expr.get(); }

    void analyze(Parser& parser) override { m_expr->analyze(parser); }
    TypeNode* getType() const override { return m_expr->getType(); }
    Value eval(Env& env) override { return m_expr->eval(env); }
    Completion exec(Env& env) override { return m_expr->exec(env); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void ppAlt2(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
};

} // namespace zun
