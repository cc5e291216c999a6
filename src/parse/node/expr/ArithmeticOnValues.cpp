// + and - on strings, symbols, dates, collections and GUI containers. The compound forms change a date or a collection
// in place, for all who hold it to see.

#include "parse/node/expr/ArithmeticNodes.h"
#include "parse/node/value/TextJoiner.h"
#include "parse/node/value/Values.h"
#include "run/Component.h"

namespace zun {
namespace {

// A string that only the caller and the target hold grows in place, so that building a text piece by piece takes linear
// time.
bool canGrowInPlace(Env& env, const AbsNode& text, const Operand& target)
{
    return text.kind() == NodeKind::Str && text.refCount() == 2 && target.isVariableHolding(env, text);
}

} // namespace

Value CompoundableNode::evalOnValues(Env& env)
{
    if (m_type == TypeNode::stringType)
        return m_assign ? appendToText(env) : join(env);

    const Value left = m_left.value(env);
    const Value right = m_right.value(env);
    if (env.throwing())
        return left;
    if (m_type == TypeNode::nativeType)
        return changeParts(env, *left, *right);
    Collector::collectIfDue();
    Value result = combine(env, *left, *right);
    return m_assign ? m_left->assign(env, std::move(result)) : result;
}

Value CompoundableNode::combine(Env& env, AbsNode& left, AbsNode& right) const
{
    const bool add = m_op == Arithmetic::Add;
    switch (m_type->getKind()) {
    case TypeKind::Symbol: return SymNode::define(left.getName() + right.getName());
    case TypeKind::Date: return moveDate(env, left, right);
    case TypeKind::List: {
        auto& list = operandAs<PairNode>(left, "list");
        return list.concat(right.isNull() ? nullptr : &operandAs<PairNode>(right, "list"), m_assign);
    }
    case TypeKind::Vector: {
        auto& vector = operandAs<VectorNode>(left, "vector");
        const auto& other = operandAs<VectorNode>(right, "vector");
        return add ? vector.concat(other, m_assign) : vector.subtract(other, m_assign);
    }
    case TypeKind::Map: {
        auto& map = operandAs<MapNode>(left, "map");
        const auto& other = operandAs<MapNode>(right, "map");
        return add ? map.merge(other, m_assign) : map.subtract(other, m_assign);
    }
    default: return NullNode::self;
    }
}

// A chain such as a + b + c is joined in one go.
void CompoundableNode::addPieces(Env& env, TextJoiner& text) const
{
    Value left;
    if (m_leftJoin)
        m_leftJoin->addPieces(env, text);
    else
        left = m_left.value(env);
    Value right = m_right.value(env);
    if (left)
        text.add(std::move(left));
    text.add(std::move(right));
}

Value CompoundableNode::join(Env& env) const
{
    TextJoiner text;
    addPieces(env, text);
    return text.toNode();
}

void CompoundableNode::joinInto(Env& env, const Operand& target) const
{
    TextJoiner text;
    addPieces(env, text);
    if (env.throwing())
        return;
    if (canGrowInPlace(env, text.first(), target))
        text.joinInFirst();
    else
        target.store(env, text.toNode());
}

Value CompoundableNode::appendToText(Env& env) const
{
    Value left = m_left.value(env);
    TextJoiner tail;
    if (m_rightJoin)
        m_rightJoin->addPieces(env, tail);
    else
        tail.add(m_right.value(env));

    if (env.throwing())
        return left;
    if (canGrowInPlace(env, *left, m_left)) {
        tail.appendTo(left->as<StrNode>()->unseenValue());
        return left;
    }
    QString text = left->toString();
    tail.appendTo(text);
    return m_left->assign(env, make<StrNode>(std::move(text)));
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
