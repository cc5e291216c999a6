// The ten operators that have a compound form, and unary - and ~.
#pragma once

#include "parse/node/expr/OperatorNodes.h"

namespace zun {

enum class Arithmetic : uint8_t { Add, Subtract, Multiply, Divide, Remainder, And, Or, Xor, LeftShift, RightShift };

template <Arithmetic OP>
class ArithmeticNode final : public BinaryExprNode {
public:
    // `assign` makes it the compound form.
    ArithmeticNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right, bool assign);

    QString title() const override;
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

class MinusExprNode final : public UnaryExprNode {
public:
    MinusExprNode(Location location, Ref<AbsNode> operand);

    QString title() const override { return "-"; }
};

class BitNotExprNode final : public UnaryExprNode {
public:
    BitNotExprNode(Location location, Ref<AbsNode> operand) : UnaryExprNode(location, std::move(operand)) {}

    QString title() const override { return "~"; }
};

} // namespace zun
