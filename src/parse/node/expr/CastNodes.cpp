#include "parse/node/expr/CastNodes.h"

#include "parse/node/decl/GuiDefNode.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/value/SymNode.h"

namespace zun {

CastExprNode::CastExprNode(Location location, Ref<AbsNode> expr, Ref<TypeNode> type)
    : DebugNode(location), m_expr(std::move(expr)), m_type(type), m_origType(std::move(type))
{}

void CastExprNode::analyze(Parser& parser)
{
    m_expr.analyze(parser);
    m_type = resolved(parser, m_origType.get());
    if (const TypeNode* from = resolvedTypeOf(parser, *m_expr); !from->castable(m_type.get()))
        parser.error(this, "can't cast from '" + from->toString() + "' to '" + m_type->toString() + '\'');
}

TypeNode* CastExprNode::getType() const
{
    return m_type.get();
}

Value CastExprNode::eval(Env& env)
{
    return TypeNode::castOrFault(env, m_expr.get(), m_expr.value(env), *m_type);
}

bool CastExprNode::isToIntOrReal() const
{
    return m_type == TypeNode::intType || m_type == TypeNode::realType;
}

bool CastExprNode::computesNumber() const
{
    return isToIntOrReal() && m_expr.computesNumber();
}

Number CastExprNode::evalNumber(Env& env)
{
    if (!isToIntOrReal())
        return AbsNode::evalNumber(env);
    if (const Number number = m_expr.number(env))
        return m_type->castNumber(number);
    return env.unbox(*TypeNode::castOrFault(env, m_expr.get(), std::move(env.nonNumber), *m_type));
}

void CastExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_expr->pp(env, margin, buffer, flags);
    buffer.append('@').append(m_origType->toString());
}

void CastGuiExprNode::analyze(Parser& parser)
{
    m_expr->analyze(parser);
    m_guiClass = GuiDefNode::getGuiClass(parser, this, getName());
}

TypeNode* CastGuiExprNode::getType() const
{
    return TypeNode::nativeType;
}

void CastGuiExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_expr->pp(env, margin, buffer, flags);
    buffer.append("@<").append(getName()).append('>');
}

void InstanceOfExprNode::analyze(Parser& parser)
{
    m_expr->analyze(parser);
    m_type = resolved(parser, m_origType.get());
}

TypeNode* InstanceOfExprNode::getType() const
{
    return TypeNode::booleanType;
}

Value InstanceOfExprNode::eval(Env& env)
{
    const Value value = m_expr->eval(env);
    return asTrueFalse(value->getType()->equivalent(env.getDefaultParser(), m_type.get()));
}

void InstanceOfExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_expr->pp(env, margin, buffer, flags);
    buffer.append(" is ").append(m_origType->toString());
}

TypeNode* TypeOfExprNode::getType() const
{
    return TypeNode::symbolType;
}

Value TypeOfExprNode::eval(Env& env)
{
    return SymNode::defineAndValidate(m_expr->eval(env)->getType()->getName());
}

void TypeOfExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    buffer.append("typeof");
    ppExprList(env, {m_expr}, buffer, flags);
}

} // namespace zun
