// The ten operators that have a compound form, and unary - and ~.
//
// The two-operand ones compute by the type that analysis gave them, whatever their operands turn out to hold: an
// operator of type int truncates a real and reports a null. A compound form evaluates its left side's receiver and
// index a second time when it stores.
#pragma once

#include "parse/node/expr/OperatorNodes.h"

namespace zun {

class TextJoiner;

enum class Arithmetic : uint8_t { Add, Subtract, Multiply, Divide, Remainder, And, Or, Xor, LeftShift, RightShift };

// The typing (ArithmeticTyping.cpp), and + and - on all that is no number (ArithmeticOnValues.cpp).
class CompoundableNode : public BinaryExprNode {
public:
    QString title() const final;
    void analyze(Parser& parser) override;
    TypeNode* getType() const final;
    bool assignable() const final { return m_assign; }
    bool computesNumber() const final { return m_numberKind != Number::None && !m_assign; }

    // The node, if it is a plain + of type string.
    static const CompoundableNode* asJoin(const AbsNode& node);

    // Of such a node: runs it and assigns the text.
    void joinInto(Env& env, const Operand& target) const;

protected:
    CompoundableNode(Location location, Arithmetic op, Ref<AbsNode> left, Ref<AbsNode> right, bool assign);

    // The whole operation, storing included, for a node whose type is neither int nor real.
    Value evalOnValues(Env& env);

    Number::Kind m_numberKind = Number::None;
    const bool m_assign;

private:
    void setType(Ref<TypeNode> type);
    void checkCompoundOperand(Parser& parser) const;
    void checkWholeOperands(Parser& parser) const;
    Ref<TypeNode> findType(TypeNode* left, TypeNode* right) const;

    void addPieces(Env& env, TextJoiner& text) const;
    Value join(Env& env) const;
    Value appendToText(Env& env) const;
    Value moveDate(Env& env, AbsNode& left, AbsNode& right) const;
    Value combine(Env& env, AbsNode& left, AbsNode& right) const;
    Value changeParts(Env& env, AbsNode& container, AbsNode& part) const;

    const Arithmetic m_op;
    Ref<TypeNode> m_type;

    // The operands that are themselves a plain + of type string.
    const CompoundableNode* m_leftJoin = nullptr;
    const CompoundableNode* m_rightJoin = nullptr;
};

// The operators on numbers.
template <Arithmetic OP>
class ArithmeticNode final : public CompoundableNode {
public:
    // `assign` makes it the compound form.
    ArithmeticNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right, bool assign)
        : CompoundableNode(location, OP, std::move(left), std::move(right), assign)
    {}

    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override { return m_evalNumber(*this, env); }
    Completion exec(Env& env) override;

private:
    template <class Node, Number::Kind KIND>
    friend class NumberPath;

    // All of these answer like evalNumber().
    using Routine = Number (*)(ArithmeticNode& node, Env& env);
    template <Number::Kind KIND>
    Number onNumbers(Env& env, double left, double right) const;
    Number onValues(Env& env, Value left, Value right) const;
    Number divisionByZero(Env& env) const;

    // The operation on numbers without the storing, and the whole of it. Analysis puts quicker routines in.
    Routine m_compute = [](ArithmeticNode& node, Env& env) {
        return node.onValues(env, node.m_left.value(env), nullptr);
    };
    Routine m_evalNumber = [](ArithmeticNode& node, Env& env) { return env.unbox(*node.eval(env)); };
};

using AddExprNode = ArithmeticNode<Arithmetic::Add>;
using SubtractExprNode = ArithmeticNode<Arithmetic::Subtract>;
using MultiplyExprNode = ArithmeticNode<Arithmetic::Multiply>;
using DivideExprNode = ArithmeticNode<Arithmetic::Divide>;
using RemainderExprNode = ArithmeticNode<Arithmetic::Remainder>;
using BitAndExprNode = ArithmeticNode<Arithmetic::And>;
using BitOrExprNode = ArithmeticNode<Arithmetic::Or>;
using BitXorExprNode = ArithmeticNode<Arithmetic::Xor>;
using LeftShiftExprNode = ArithmeticNode<Arithmetic::LeftShift>;
using RightShiftExprNode = ArithmeticNode<Arithmetic::RightShift>;

// This one goes by the class of its operand's value, and gives null for what is no number.
class MinusExprNode final : public UnaryExprNode {
public:
    MinusExprNode(Location location, Ref<AbsNode> operand);

    QString title() const override { return "-"; }
    void analyze(Parser& parser) override;
    TypeNode* getType() const override { return m_type; }
    bool computesNumber() const override { return true; }
    Value eval(Env& env) override { return env.box(evalNumber(env)); }
    Number evalNumber(Env& env) override;

private:
    TypeNode* m_type;
};

class BitNotExprNode final : public UnaryExprNode {
public:
    BitNotExprNode(Location location, Ref<AbsNode> operand) : UnaryExprNode(location, std::move(operand)) {}

    QString title() const override { return "~"; }
    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool computesNumber() const override { return true; }
    Value eval(Env& env) override { return evalNumber(env).box(); }
    Number evalNumber(Env& env) override;
};

// An operand of a date, list, vector or map operation. One of another class, null included, is an internal error.
template <class T>
T& operandAs(AbsNode& value, const char* typeName)
{
    if (T* wanted = value.as<T>())
        return *wanted;
    throw Error(QString(typeName) + " operand expected: " + (value.isNull() ? value.toString() : value.className()));
}

} // namespace zun
