#include "parse/node/expr/ComparisonNodes.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/expr/NumberPath.h"
#include "parse/node/value/DateNode.h"
#include "parse/node/value/StrNode.h"
#include "parse/node/value/SymNode.h"

namespace zun {
namespace {

using enum Comparison;

constexpr const char* TITLES[] = {" == ", " != ", " < ", " <= ", " > ", " >= "};

bool hasOrder(const TypeNode* type)
{
    return type == TypeNode::stringType || type == TypeNode::symbolType || type == TypeNode::dateType;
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

template <Comparison OP>
QString ComparisonNode<OP>::title() const
{
    return m_guarded ? " ?= " : TITLES[static_cast<size_t>(OP)];
}

template <Comparison OP>
void ComparisonNode<OP>::analyze(Parser& parser)
{
    PredicateNode::analyze(parser);
    m_comparesNumbers = isNumberType(m_left->getType()) && isNumberType(m_right->getType());
    if (m_comparesNumbers)
        m_compare = NumberPath<ComparisonNode, Number::Real>::choose(*this);
    else if (IS_ORDERING && !(m_left->getType() == m_right->getType() && hasOrder(m_left->getType())))
        refuseTypes(parser, "invalid operand types: ");
    else if (!IS_ORDERING && m_right->isNull())
        m_compare = [](ComparisonNode& node, Env& env) { return compare<OP>(node.m_left.isNull(env), true); };
}

template <Comparison OP>
template <Number::Kind>
Truth ComparisonNode<OP>::onNumbers(Env&, double left, double right)
{
    return compare<OP>(left, right);
}

template <Comparison OP>
Truth ComparisonNode<OP>::onValues(Env& env, Value left, Value right) const
{
    if (env.throwing())
        return Truth::Neither;
    if (!right)
        right = m_right.value(env);
    if (left->isNumLike() && (IS_ORDERING || right->isNumLike()))
        return compare<OP>(left->asNum(), right->realValue(env, this));
    if constexpr (IS_ORDERING)
        return order(env, *left, *right);
    return compare<OP>((m_guarded && left->isNull()) || left->equals(*right), true);
}

template <Comparison OP>
Truth ComparisonNode<OP>::order(Env& env, const AbsNode& left, const AbsNode& right) const
{
    if (const auto* string = left.as<StrNode>())
        return compare<OP>(string->getValue(), right.toString());
    if (const auto* symbol = left.as<SymNode>())
        return compare<OP>(symbol->name(), right.getName());
    if (left.is<DateNode>())
        return compare<OP>(left.realValue(env, this), right.realValue(env, this));
    env.fault(this, "invalid left operand: ", &left);
    return Truth::Neither;
}

template class ComparisonNode<Equal>;
template class ComparisonNode<NotEqual>;
template class ComparisonNode<Less>;
template class ComparisonNode<LessOrEqual>;
template class ComparisonNode<More>;
template class ComparisonNode<MoreOrEqual>;

template <bool SAME>
Truth IdentityNode<SAME>::evalBool(Env& env)
{
    const Value left = m_left.value(env);
    return truthOf((left == m_right.value(env)) == SAME);
}

template class IdentityNode<true>;
template class IdentityNode<false>;

} // namespace zun
