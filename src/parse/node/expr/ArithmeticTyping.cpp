// Which operand types the operators with a compound form accept, and the type of their result.

#include "parse/node/expr/ArithmeticNodes.h"
#include "parse/node/expr/Checks.h"
#include "parse/node/type/CollectionTypes.h"

namespace zun {
namespace {

using enum Arithmetic;

constexpr const char* SYMBOLS[] = {"+", "-", "*", "/", "%", "&", "|", "^", "<<", ">>"};

// The other operators are of type int whatever their operands.
bool takesTypeFromOperands(Arithmetic op)
{
    return op <= Divide;
}

// The sums of atomic values that are not both numbers.
TypeNode* typeOfSum(TypeKind left, TypeNode& right, bool compound)
{
    using enum TypeKind;
    const TypeKind kind = right.getKind();
    switch (left) {
    case Int:
        if (kind == Date)
            return TypeNode::dateType;
        [[fallthrough]];
    case Char:
    case Real: return kind == String || kind == Symbol || kind == Boolean ? TypeNode::stringType : nullptr;
    case Symbol:
        if (kind == Symbol)
            return TypeNode::symbolType;
        [[fallthrough]];
    case String: return right.isAtomic() ? TypeNode::stringType : nullptr;
    case Boolean: return kind == String && !compound ? TypeNode::stringType : nullptr;
    case List: return kind == List ? TypeNode::listType : nullptr;
    default: return nullptr;
    }
}

template <class Type>
Ref<TypeNode> combined(TypeNode& left, TypeNode& right)
{
    return left.is<Type>() && right.is<Type>() ? left.as<Type>()->combine(*right.as<Type>()) : nullptr;
}

} // namespace

CompoundableNode::CompoundableNode(Location location, Arithmetic op, Ref<AbsNode> left, Ref<AbsNode> right, bool assign)
    : BinaryExprNode(location, std::move(left), std::move(right)), m_assign(assign), m_op(op)
{
    setType(takesTypeFromOperands(op) ? TypeNode::unknownType : TypeNode::intType);
}

QString CompoundableNode::title() const
{
    return ' ' + QString(SYMBOLS[static_cast<size_t>(m_op)]) + (m_assign ? "= " : " ");
}

TypeNode* CompoundableNode::getType() const
{
    return m_type.get();
}

const CompoundableNode* CompoundableNode::asJoin(const AbsNode& node)
{
    const auto* sum = node.getType() == TypeNode::stringType ? node.as<AddExprNode>() : nullptr;
    return sum && !sum->assignable() ? sum : nullptr;
}

void CompoundableNode::setType(Ref<TypeNode> type)
{
    m_type = std::move(type);
    m_numberKind = m_type == TypeNode::intType    ? Number::Int
                   : m_type == TypeNode::realType ? Number::Real
                                                  : Number::None;
}

void CompoundableNode::analyze(Parser& parser)
{
    BinaryExprNode::analyze(parser);
    if (m_assign)
        expectAssignable(parser, m_op == Multiply ? Location(m_left.get()) : Location(this), *m_left);
    if (!takesTypeFromOperands(m_op))
        return checkWholeOperands(parser);

    if (m_assign)
        checkCompoundOperand(parser);
    if (Ref<TypeNode> type = findType(m_left->getType(), m_right->getType()))
        setType(std::move(type));
    else
        refuseTypes(parser, "incompatible operand types: ");

    if (m_type == TypeNode::stringType) {
        m_leftJoin = asJoin(*m_left);
        m_rightJoin = asJoin(*m_right);
    }
}

void CompoundableNode::checkWholeOperands(Parser& parser) const
{
    const TypeNode* left = m_left->getType();
    const TypeNode* right = m_right->getType();
    if (m_op == Remainder && !(isWholeType(left) && isWholeType(right)))
        refuseTypes(parser, "integer or char operands expected: ");
    if (m_op != Remainder && !(left == TypeNode::intType && right == TypeNode::intType))
        refuseTypes(parser, "int operands expected: ");
}

void CompoundableNode::checkCompoundOperand(Parser& parser) const
{
    const TypeNode* left = m_left->getType();
    const TypeNode* right = m_right->getType();
    const auto refuse = [&](const char* expected) {
        parser.error(this, QString(expected) + " right operand expected: " + right->toString());
    };
    if (isWholeType(left) && !isWholeType(right))
        refuse("int or char");
    if (left == TypeNode::realType && !isNumberType(right))
        refuse("int, char, or real");
    if (left == TypeNode::dateType && right != TypeNode::intType) {
        if (m_op == Add)
            refuse("int");
        if (m_op == Subtract && right != TypeNode::dateType)
            refuse("int or date");
    }
}

// Null when the operands are incompatible.
Ref<TypeNode> CompoundableNode::findType(TypeNode* left, TypeNode* right) const
{
    if (isNumberType(left) && isNumberType(right))
        return isWholeType(left) && isWholeType(right) ? TypeNode::intType : TypeNode::realType;
    if (m_op == Multiply || m_op == Divide)
        return m_op == Divide && left == TypeNode::realType ? left : nullptr;

    if (left == TypeNode::nativeType)
        return m_assign ? left : nullptr;
    if (left == TypeNode::dateType && right == TypeNode::intType)
        return left;
    if (left->isVector())
        return combined<VectorTypeNode>(*left, *right);
    if (left->isMap())
        return combined<MapTypeNode>(*left, *right);
    if (m_op == Add)
        return typeOfSum(left->getKind(), *right, m_assign);
    return left == TypeNode::dateType && right == left ? TypeNode::intType : nullptr;
}

} // namespace zun
