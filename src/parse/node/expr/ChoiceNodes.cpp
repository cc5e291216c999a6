#include "parse/node/expr/ChoiceNodes.h"

#include "parse/node/expr/Checks.h"

namespace zun {
namespace {

bool converts(Parser& parser, const AbsNode& from, const AbsNode& to)
{
    return suits(parser, from, resolvedTypeOf(parser, to));
}

} // namespace

void EnclosedExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append(m_braced ? '{' : '(');
    m_expr->pp(env, 0, buffer, flags);
    buffer.append(m_braced ? '}' : ')');
}

void ConditionalExprNode::analyze(Parser& parser)
{
    m_cond.analyze(parser);
    m_left.analyze(parser);
    m_right.analyze(parser);
    expectType(parser, lineOr(*m_left, this), *m_cond, TypeNode::booleanType,
               "conditional expression's condition must be boolean: ");
    if (!converts(parser, *m_left, *m_right) && !converts(parser, *m_right, *m_left))
        parser.error(this, "conditional expression's then type (" + m_left->getType()->toString()
                               + ") mismatches else type (" + m_right->getType()->toString() + ')');
}

TypeNode* ConditionalExprNode::getType() const
{
    return (m_left->isNull() ? m_right : m_left)->getType();
}

Value ConditionalExprNode::eval(Env& env)
{
    return (m_cond.holds(env) ? m_left : m_right).value(env);
}

Number ConditionalExprNode::evalNumber(Env& env)
{
    return (m_cond.holds(env) ? m_left : m_right).number(env);
}

void ConditionalExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_cond->pp(env, margin, buffer, flags);
    buffer.append(" ? ");
    m_left->pp(env, 0, buffer, flags);
    buffer.append(" : ");
    m_right->pp(env, 0, buffer, flags);
}

void ValueOfExprNode::analyze(Parser& parser)
{
    m_expr.analyze(parser);
    if (!m_default)
        return;
    m_default.analyze(parser);
    if (!m_expr->isNull() && !converts(parser, *m_default, *m_expr))
        parser.error(this, "valueof default type (" + m_default->getType()->toString() + ") mismatches value type ("
                               + getType()->toString() + ')');
}

Value ValueOfExprNode::eval(Env& env)
{
    Value value = m_expr.value(env);
    return value->isNull() ? evalDefault(env) : std::move(value);
}

Number ValueOfExprNode::evalNumber(Env& env)
{
    const Number number = m_expr.number(env);
    return number || !env.nonNumber->isNull() ? number : env.unbox(*evalDefault(env));
}

Value ValueOfExprNode::evalDefault(Env& env) const
{
    return m_default ? TypeNode::cast(env, this, m_default.value(env), *getType()) : getType()->getDefaultValue();
}

void ValueOfExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("valueof");
    ppExprList(env, m_default ? NodeList{m_expr.get(), m_default.get()} : NodeList{m_expr.get()}, buffer, flags);
}

} // namespace zun
