// Arithmetic on numbers. Each operator's meaning stands once, in onInts() and onReals(); the rest is about getting
// the operands there, without nodes while they are numbers.

#include "parse/node/expr/ArithmeticNodes.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/expr/NumberPath.h"
#include "parse/node/value/DateNode.h"

namespace zun {
namespace {

using enum Arithmetic;

// The sign is that of the left operand. Dividing integers is many times quicker than fmod, and as exact.
[[gnu::always_inline]] inline double wholeRemainder(double left, double right)
{
    if (std::abs(left) < 0x1p62 && std::abs(right) < 0x1p62 && right != 0) [[likely]]
        return static_cast<double>(static_cast<int64_t>(left) % static_cast<int64_t>(right));
    return toWhole(std::fmod(left, right));
}

int shiftCount(double count)
{
    return toInt32(count) & 31;
}

template <Arithmetic OP>
double onReals(double left, double right)
{
    return OP == Add ? left + right : OP == Subtract ? left - right : OP == Multiply ? left * right : left / right;
}

// Both operands are whole numbers, and so is the result.
template <Arithmetic OP>
[[gnu::always_inline]] inline double onInts(double left, double right)
{
    switch (OP) {
    case Add:
    case Subtract: return onReals<OP>(left, right);
    case Multiply: return left * right + 0.0; // an int is never -0
    case Divide: return toWhole(left / right);
    case Remainder: return wholeRemainder(left, right);
    case And: return toInt32(left) & toInt32(right);
    case Or: return toInt32(left) | toInt32(right);
    case Xor: return toInt32(left) ^ toInt32(right);
    case LeftShift: return toInt32(left) << shiftCount(right);
    case RightShift: return toInt32(left) >> shiftCount(right);
    }
}

// The others evaluate both operands before they report that one is no number.
constexpr bool convertsLeftAtOnce(Arithmetic op)
{
    return op == Remainder || op == LeftShift || op == RightShift;
}

} // namespace

template <Arithmetic OP>
void ArithmeticNode<OP>::analyze(Parser& parser)
{
    CompoundableNode::analyze(parser);
    if (m_numberKind == Number::Int)
        m_compute = NumberPath<ArithmeticNode, Number::Int>::choose(*this);
    if constexpr (OP <= Divide) {
        if (m_numberKind == Number::Real)
            m_compute = NumberPath<ArithmeticNode, Number::Real>::choose(*this);
    }
    if (computesNumber())
        m_evalNumber = m_compute;
}

template <Arithmetic OP>
template <Number::Kind KIND>
[[gnu::always_inline]] inline Number ArithmeticNode<OP>::onNumbers(Env& env, double left, double right) const
{
    if (OP == Divide && right == 0) [[unlikely]]
        return divisionByZero(env);
    return {KIND == Number::Int ? onInts<OP>(left, right) : onReals<OP>(left, right), KIND};
}

// An operand that has thrown has left a value of no use, and the other need not be evaluated.
template <Arithmetic OP>
Number ArithmeticNode<OP>::onValues(Env& env, Value left, Value right) const
{
    if (env.throwing())
        return env.unbox(*NullNode::self);
    if (convertsLeftAtOnce(OP))
        left = IntNode::create(left->longValue(env, this));
    if (!right)
        right = m_right.value(env);

    if (m_numberKind == Number::Real) {
        const double leftNumber = left->realValue(env, this);
        return onNumbers<Number::Real>(env, leftNumber, right->realValue(env, this));
    }
    if (const auto* date = right->as<DateNode>(); date && OP == Subtract)
        return env.unbox(*operandAs<DateNode>(*left, "date").subtractDate(*date));
    const double leftNumber = left->longValue(env, this);
    return onNumbers<Number::Int>(env, leftNumber, right->longValue(env, this));
}

template <Arithmetic OP>
[[gnu::noinline]] Number ArithmeticNode<OP>::divisionByZero(Env& env) const
{
    env.fault(this, "division by zero");
    return env.unbox(*NullNode::self);
}

template <Arithmetic OP>
Value ArithmeticNode<OP>::eval(Env& env)
{
    if (m_numberKind == Number::None)
        return evalOnValues(env);
    Value result = env.box(m_compute(*this, env));
    return m_assign && !env.throwing() ? m_left->assign(env, std::move(result)) : std::move(result);
}

template <Arithmetic OP>
Completion ArithmeticNode<OP>::exec(Env& env)
{
    if (m_numberKind == Number::None || !m_assign)
        return AbsNode::exec(env);
    m_left.storeComputed(env, m_compute(*this, env));
    return env.outcome();
}

template class ArithmeticNode<Add>;
template class ArithmeticNode<Subtract>;
template class ArithmeticNode<Multiply>;
template class ArithmeticNode<Divide>;
template class ArithmeticNode<Remainder>;
template class ArithmeticNode<And>;
template class ArithmeticNode<Or>;
template class ArithmeticNode<Xor>;
template class ArithmeticNode<LeftShift>;
template class ArithmeticNode<RightShift>;

MinusExprNode::MinusExprNode(Location location, Ref<AbsNode> operand)
    : UnaryExprNode(location, std::move(operand)), m_type(TypeNode::unknownType)
{}

void MinusExprNode::analyze(Parser& parser)
{
    UnaryExprNode::analyze(parser);
    TypeNode* type = m_operand->getType();
    if (isNumberType(type))
        m_type = isWholeType(type) ? TypeNode::intType : type;
    else
        refuseType(parser, "int, char, or real operand type expected: ");
}

Number MinusExprNode::evalNumber(Env& env)
{
    const Number number = m_operand.number(env);
    if (!number)
        return env.unbox(*NullNode::self);
    return number.kind == Number::Real ? Number{-number.value, Number::Real} : Number{0 - number.value, Number::Int};
}

void BitNotExprNode::analyze(Parser& parser)
{
    UnaryExprNode::analyze(parser);
    if (m_operand->getType() != TypeNode::intType)
        refuseType(parser, "int operand type expected: ");
}

TypeNode* BitNotExprNode::getType() const
{
    return TypeNode::intType;
}

Number BitNotExprNode::evalNumber(Env& env)
{
    const Number number = m_operand.number(env);
    const double value = number ? number.value : env.box(number)->longValue(env, this);
    return {static_cast<double>(~toInt32(value)), Number::Int};
}

} // namespace zun
