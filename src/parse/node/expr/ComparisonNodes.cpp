#include "parse/node/expr/ComparisonNodes.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/value/DateNode.h"
#include "parse/node/value/StrNode.h"
#include "parse/node/value/SymNode.h"

namespace zun {
namespace {

constexpr const char* ORDER_TITLES[] = {" < ", " <= ", " > ", " >= "};

template <Order ORDER, class T>
Truth ordered(const T& left, const T& right)
{
    switch (ORDER) {
    case Order::Less: return truthOf(left < right);
    case Order::LessOrEqual: return truthOf(left <= right);
    case Order::More: return truthOf(left > right);
    case Order::MoreOrEqual: return truthOf(left >= right);
    }
}

bool areOrdered(const TypeNode* left, const TypeNode* right)
{
    if (isNumberType(left))
        return isNumberType(right);
    return left == right
           && (left == TypeNode::stringType || left == TypeNode::symbolType || left == TypeNode::dateType);
}

} // namespace

TypeNode* PredicateNode::getType() const
{
    return TypeNode::booleanType;
}

// Only an ordering that has reported an error is neither true nor false.
Value PredicateNode::eval(Env& env)
{
    const Truth truth = evalBool(env);
    return truth == Truth::Neither ? VoidNode::self : asTrueFalse(truth == Truth::True);
}

void EqualityNode::analyze(Parser& parser)
{
    PredicateNode::analyze(parser);
    m_expectsNumbers = isNumberType(m_left->getType()) && isNumberType(m_right->getType());
}

[[gnu::always_inline]] inline bool EqualityNode::operandsAreEqual(Env& env) const
{
    if (!m_expectsNumbers)
        return valuesAreEqual(env, m_left.value(env));
    const Number left = m_left.number(env);
    if (!left) [[unlikely]]
        return valuesAreEqual(env, std::move(env.nonNumber));
    const Number right = m_right.number(env);
    if (!right) [[unlikely]]
        env.nonNumber = nullptr;
    return right && left.value == right.value;
}

bool EqualityNode::valuesAreEqual(Env& env, Value left) const
{
    const Value right = m_right.value(env);
    if (m_guarded && left->isNull())
        return true;
    return left->isNumLike() && right->isNumLike() ? left->asNum() == right->asNum() : left->equals(*right);
}

Truth EqualExprNode::evalBool(Env& env)
{
    return truthOf(operandsAreEqual(env));
}

Truth NotEqualExprNode::evalBool(Env& env)
{
    return truthOf(!operandsAreEqual(env));
}

template <bool SAME>
Truth IdentityNode<SAME>::evalBool(Env& env)
{
    const Value left = m_left.value(env);
    return truthOf((left == m_right.value(env)) == SAME);
}

template class IdentityNode<true>;
template class IdentityNode<false>;

template <Order ORDER>
QString OrderNode<ORDER>::title() const
{
    return ORDER_TITLES[static_cast<size_t>(ORDER)];
}

template <Order ORDER>
void OrderNode<ORDER>::analyze(Parser& parser)
{
    PredicateNode::analyze(parser);
    if (!areOrdered(m_left->getType(), m_right->getType()))
        refuseTypes(parser, "invalid operand types: ");
}

template <Order ORDER>
Truth OrderNode<ORDER>::evalBool(Env& env)
{
    const Number left = m_left.number(env);
    if (!left) [[unlikely]]
        return compareNonNumber(env);
    const Number right = m_right.number(env);
    return ordered<ORDER>(left.value, right ? right.value : realOfNonNumber(env));
}

template <Order ORDER>
[[gnu::noinline]] double OrderNode<ORDER>::realOfNonNumber(Env& env) const
{
    const Value value = std::move(env.nonNumber);
    return value->realValue(env, this);
}

template <Order ORDER>
[[gnu::noinline]] Truth OrderNode<ORDER>::compareNonNumber(Env& env) const
{
    const Value left = std::move(env.nonNumber);
    const Value right = m_right.value(env);
    if (const auto* string = left->as<StrNode>())
        return ordered<ORDER>(string->getValue(), right->toString());
    if (const auto* symbol = left->as<SymNode>())
        return ordered<ORDER>(symbol->name(), right->getName());
    if (left->is<DateNode>())
        return ordered<ORDER>(left->realValue(env, this), right->realValue(env, this));
    env.error(this, "invalid left operand: ", left.get());
    return Truth::Neither;
}

template class OrderNode<Order::Less>;
template class OrderNode<Order::LessOrEqual>;
template class OrderNode<Order::More>;
template class OrderNode<Order::MoreOrEqual>;

} // namespace zun
