/*
 * Runs ++ and -- in three ways: as a boxed value, as a bare number and as a statement whose result
 * nobody reads. All of them compute through stepped(), whose empty answer means that nothing is to
 * be stored.
 */
#include "parse/node/expr/StepNodes.h"

#include "parse/node/expr/Checks.h"

namespace zun {

void StepNode::analyze(Parser& parser)
{
    UnaryExprNode::analyze(parser);
    if (!m_operand->assignable())
        parser.error(this, QString("can't %1 read-only lvalue: ").arg(m_step > 0 ? "increment" : "decrement"), this);
    if (!isWholeType(m_operand->getType()))
        refuseType(parser, "int or char operand type expected: ");
}

TypeNode* StepNode::getType() const
{
    return TypeNode::intType;
}

Value StepNode::eval(Env& env)
{
    Value before = m_operand.value(env);
    const Number number = stepped(NumberNode::numberOf(*before));
    // Nothing is stored for a value that can't be stepped; it is the result as it stands.
    if (!number)
        return before;
    Value after = number.box();
    m_operand.store(env, after);
    // With 5 in x, x++ stores 6 and yields 5, while ++x stores 6 and yields 6.
    return m_postfix ? before : after;
}

Number StepNode::evalNumber(Env& env)
{
    const Number before = m_operand.number(env);
    const Number after = stepped(before);
    // If `before` is empty too, the operand's value waits in env.nonNumber, and returning the
    // empty number passes it on to the caller.
    if (!after) [[unlikely]]
        return before;
    m_operand.store(env, after);
    return m_postfix ? before : after;
}

// Takes over from execInPlace() when the operand is not a local int, for example a field or a
// local char. As a statement has no reader for its result, a parked non-number is dropped here.
[[gnu::noinline]] Completion StepNode::execAnywhere(Env& env)
{
    if (const Number after = stepped(m_operand.number(env))) [[likely]]
        m_operand.store(env, after);
    else
        env.nonNumber = nullptr;
    // The operand may have thrown while it was evaluated, so the outcome has to be asked for.
    return env.outcome();
}

void StepNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    // The postfix sign follows the operand, which then prints the margin.
    if (!m_postfix)
        return UnaryExprNode::pp(env, margin, buffer, flags);
    m_operand->pp(env, margin, buffer, flags);
    buffer.append(title());
}

} // namespace zun
