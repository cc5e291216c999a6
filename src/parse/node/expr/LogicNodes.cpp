#include "parse/node/expr/LogicNodes.h"

#include "parse/node/type/TypeNode.h"

namespace zun {

void ConnectiveNode::analyze(Parser& parser)
{
    PredicateNode::analyze(parser);
    if (m_left->getType() != TypeNode::booleanType || m_right->getType() != TypeNode::booleanType)
        refuseTypes(parser, "boolean operands expected: ");
}

Truth AndExprNode::evalBool(Env& env)
{
    return truthOf(m_left.holds(env) && m_right.holds(env));
}

Truth OrExprNode::evalBool(Env& env)
{
    return truthOf(m_left.holds(env) || m_right.holds(env));
}

void NotExprNode::analyze(Parser& parser)
{
    UnaryExprNode::analyze(parser);
    if (m_operand->getType() != TypeNode::booleanType)
        refuseType(parser, "boolean operand type expected: ");
}

TypeNode* NotExprNode::getType() const
{
    return TypeNode::booleanType;
}

Value NotExprNode::eval(Env& env)
{
    return asTrueFalse(evalBool(env) == Truth::True);
}

Truth NotExprNode::evalBool(Env& env)
{
    return truthOf(m_operand.truth(env) == Truth::False);
}

} // namespace zun
