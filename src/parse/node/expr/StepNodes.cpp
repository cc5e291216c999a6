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

inline Number StepNode::stepped(Number number) const
{
    if (number.kind == Number::Int) [[likely]]
        return {number.value + m_step, Number::Int};
    if (number.kind == Number::Char)
        return {static_cast<double>(toInt32(number.value + m_step)), Number::Char};
    return {};
}

Value StepNode::eval(Env& env)
{
    Value before = m_operand.value(env);
    const Number number = stepped(NumberNode::numberOf(*before));
    if (!number)
        return before;
    Value after = number.box();
    m_operand.store(env, after);
    return m_postfix ? before : after;
}

Number StepNode::evalNumber(Env& env)
{
    const Number before = m_operand.number(env);
    const Number after = stepped(before);
    if (!after) [[unlikely]]
        return before;
    m_operand.store(env, after);
    return m_postfix ? before : after;
}

Completion StepNode::exec(Env& env)
{
    const Number counter = m_operand.glance<Operand::Form::Local>(env);
    if (counter.kind != Number::Int) [[unlikely]]
        return execAnywhere(env);
    m_operand.storeUnchecked(env, stepped(counter));
    return Completion::Normal;
}

[[gnu::noinline]] Completion StepNode::execAnywhere(Env& env)
{
    if (const Number after = stepped(m_operand.number(env))) [[likely]]
        m_operand.store(env, after);
    else
        env.nonNumber = nullptr;
    return env.outcome();
}

void StepNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    if (!m_postfix)
        return UnaryExprNode::pp(env, margin, buffer, flags);
    m_operand->pp(env, margin, buffer, flags);
    buffer.append(title());
}

} // namespace zun
