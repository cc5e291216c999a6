// + and - on strings, symbols, dates, collections and GUI containers. The compound forms change a date or a collection
// in place, for all who hold it to see.

#include "parse/node/expr/ArithmeticNodes.h"
#include "parse/node/value/Values.h"
#include "run/Component.h"

#include <QStringBuilder>

namespace zun {

Value CompoundableNode::evalOnValues(Env& env)
{
    Value left = m_left.value(env);
    const Value right = m_right.value(env);
    if (m_type == TypeNode::nativeType)
        return changeParts(env, *left, *right);
    Value result = combine(env, std::move(left), *right);
    return m_assign ? m_left->assign(env, std::move(result)) : result;
}

Value CompoundableNode::combine(Env& env, Value left, AbsNode& right) const
{
    const bool add = m_op == Arithmetic::Add;
    switch (m_type->getKind()) {
    case TypeKind::String: return join(env, std::move(left), right);
    case TypeKind::Symbol: return SymNode::define(left->getName() + right.getName());
    case TypeKind::Date: return moveDate(env, *left, right);
    case TypeKind::List: {
        auto& list = operandAs<PairNode>(*left, "list");
        return list.concat(right.isNull() ? nullptr : &operandAs<PairNode>(right, "list"), m_assign);
    }
    case TypeKind::Vector: {
        auto& vector = operandAs<VectorNode>(*left, "vector");
        const auto& other = operandAs<VectorNode>(right, "vector");
        return add ? vector.concat(other, m_assign) : vector.subtract(other, m_assign);
    }
    case TypeKind::Map: {
        auto& map = operandAs<MapNode>(*left, "map");
        const auto& other = operandAs<MapNode>(right, "map");
        return add ? map.merge(other, m_assign) : map.subtract(other, m_assign);
    }
    default: return NullNode::self;
    }
}

// A string that nobody else can see grows in place, so that building a text piece by piece takes linear time.
Value CompoundableNode::join(Env& env, Value left, const AbsNode& right) const
{
    const QString tail = right.toString();
    if (left->kind() != NodeKind::Str)
        return make<StrNode>(left->toString() + tail);

    auto& head = *left->as<StrNode>();
    const bool aboutToBeReplaced = m_assign && m_left.isVariableHolding(env, head);
    if (head.refCount() > (aboutToBeReplaced ? 2 : 1))
        return make<StrNode>(QString(head.getValue() % tail));
    head.appendUnseen(tail);
    return left;
}

Value CompoundableNode::moveDate(Env& env, AbsNode& left, AbsNode& right) const
{
    if (m_op == Arithmetic::Add && !left.is<DateNode>()) {
        auto& date = operandAs<DateNode>(right.is<DateNode>() ? right : left, "date");
        return date.add(left.longValue(env, this), false);
    }
    auto& date = operandAs<DateNode>(left, "date");
    const double days = right.longValue(env, this);
    return date.add(m_op == Arithmetic::Add ? days : -days, m_assign);
}

Value CompoundableNode::changeParts(Env& env, AbsNode& container, AbsNode& part) const
{
    if (auto* component = container.as<Component>())
        return component->doPart(env, this, m_op == Arithmetic::Add, part);
    env.error(this, "gui element expected: ", &container);
    return NullNode::self;
}

} // namespace zun
