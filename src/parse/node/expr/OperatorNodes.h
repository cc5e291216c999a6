// The shapes that the operators share. They print no parentheses: those of the source are nodes of their own.
#pragma once

#include "parse/node/expr/Operand.h"

namespace zun {

class BinaryExprNode : public DebugNode {
public:
    // " + ", " += ".
    virtual QString title() const = 0;

    void analyze(Parser& parser) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    BinaryExprNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right)
        : DebugNode(location), m_left(std::move(left)), m_right(std::move(right))
    {}

    template <class Node, Number::Kind KIND>
    friend class NumberPath;

    // Reports the message, followed by the operator and its operands' types.
    void refuseTypes(Parser& parser, const char* message) const;

    Operand m_left;
    Operand m_right;
};

class UnaryExprNode : public DebugNode {
public:
    virtual QString title() const = 0;

    void analyze(Parser& parser) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

protected:
    UnaryExprNode(Location location, Ref<AbsNode> operand) : DebugNode(location), m_operand(std::move(operand)) {}

    void refuseType(Parser& parser, const char* message) const;

    Operand m_operand;
};

} // namespace zun
