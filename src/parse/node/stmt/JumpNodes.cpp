/*
 * Prints the three jumps, and checks and delivers the value of a return. The value travels apart
 * from the jump: exec leaves it in env.returnValue, and Completion::Return only tells the caller
 * to look there.
 */
#include "parse/node/stmt/JumpNodes.h"

#include "parse/node/expr/Checks.h"

namespace zun {

void BreakStmtNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append("break;\n");
}

void ContinueStmtNode::pp(Env&, int margin, StrBuffer& buffer, PrintFlags) const
{
    indent(margin, buffer);
    buffer.append("continue;\n");
}

void ReturnStmtNode::analyze(Parser& parser)
{
    if (!m_expr)
        return;
    m_expr.analyze(parser);
    if (m_exitable && !suits(parser, *m_expr, m_exitable->getType()))
        parser.error(this, "expecting " + m_exitable->getType()->toString() + " return value, not "
                               + m_expr->getType()->toString());
}

Completion ReturnStmtNode::exec(Env& env)
{
    // A bare `return;` takes this first branch too and delivers NullNode::self. For an expression
    // that computes numbers, an empty glance means the result was something else, which then waits
    // in env.nonNumber and is moved out.
    if (!m_expr.computesNumber())
        env.returnValue = m_expr ? m_expr.value(env) : NullNode::self;
    else if (const Number number = m_expr.glance<Operand::Form::Other>(env)) [[likely]]
        env.returnValue = number;
    else
        env.returnValue = std::move(env.nonNumber);
    return Completion::Return;
}

void ReturnStmtNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("return");
    if (m_expr)
        m_expr->pp(env, 0, buffer.append(' '), flags);
    buffer.append(";\n");
}

} // namespace zun
