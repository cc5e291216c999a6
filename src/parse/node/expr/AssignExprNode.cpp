#include "parse/node/expr/AssignExprNode.h"

#include "parse/node/expr/ArithmeticNodes.h"
#include "parse/node/expr/Checks.h"

namespace zun {

void AssignExprNode::analyze(Parser& parser)
{
    BinaryExprNode::analyze(parser);
    m_join = CompoundableNode::asJoin(*m_right);
    TypeNode* type = m_left->getType()->resolve(parser);
    expectAssignable(parser, this, *m_left);

    // A variable or field whose class is undefined has been given the unknown type.
    if (!type || (type == TypeNode::unknownType && m_left->is<IdNode>() && m_left->assignable()))
        parser.error(this, "lvalue is invalid: ", m_left.get());
    else if (!suits(parser, *m_right, type, m_autoCast))
        parser.error(this, "incompatible operand types: " + type->toString() + title()
                               + resolvedTypeOf(parser, *m_right)->toString());
}

TypeNode* AssignExprNode::getType() const
{
    return (m_autoCast ? m_left : m_right)->getType();
}

Value AssignExprNode::assignPreEvaled(Env& env, Value value)
{
    if (m_autoCast)
        value = TypeNode::castOrFault(env, this, std::move(value), *m_left->getType());
    return env.throwing() ? value : m_left->assign(env, std::move(value));
}

Value AssignExprNode::eval(Env& env)
{
    return assignPreEvaled(env, m_right.value(env));
}

// A literal number is stored as its node, which is shared by every assignment from it.
Completion AssignExprNode::exec(Env& env)
{
    if (m_autoCast || !(m_right.computesNumber() || m_right.form() == Operand::Form::Literal))
        return execWithValue(env);
    if (m_right.form() == Operand::Form::Literal)
        m_left.storeUnchecked(env, m_right.value(env));
    else
        m_left.storeComputed(env, m_right.glance<Operand::Form::Other>(env));
    return env.outcome();
}

[[gnu::noinline]] Completion AssignExprNode::execWithValue(Env& env)
{
    if (m_autoCast)
        return AbsNode::exec(env);
    if (m_join)
        m_join->joinInto(env, m_left);
    else if (m_right.form() == Operand::Form::Other)
        m_left.store(env, m_right.value(env));
    else
        m_left.storeUnchecked(env, m_right.value(env));
    return env.outcome();
}

} // namespace zun
