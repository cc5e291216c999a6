// The expressions that convert a value or ask for its type. The rules themselves are TypeNode's.
#pragma once

#include "parse/node/expr/Operand.h"

namespace zun {

class ComponentClass;

// e@T
class CastExprNode final : public DebugNode {
public:
    CastExprNode(Location location, Ref<AbsNode> expr, Ref<TypeNode> type);

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool computesNumber() const override;
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    bool isToIntOrReal() const;

    Operand m_expr;
    Ref<TypeNode> m_type;
    Ref<TypeNode> m_origType;
};

// e@<Tag> converts nothing: it tells analysis whose properties may follow. The tag is joined to its qualifiers by "_".
class CastGuiExprNode final : public DebugNode {
public:
    CastGuiExprNode(Location location, Ref<AbsNode> expr, Ref<IdNode> tag)
        : DebugNode(location), m_expr(std::move(expr)), m_tag(std::move(tag))
    {}

    const ComponentClass* getGuiClass() const { return m_guiClass; }

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override { return m_expr->eval(env); }
    QString getName() const override { return m_tag->getId(); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
    Ref<IdNode> m_tag;
    const ComponentClass* m_guiClass = nullptr;
};

class InstanceOfExprNode final : public DebugNode {
public:
    InstanceOfExprNode(Location location, Ref<AbsNode> expr, Ref<TypeNode> type)
        : DebugNode(location), m_expr(std::move(expr)), m_type(type), m_origType(std::move(type))
    {}

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
    Ref<TypeNode> m_type;
    Ref<TypeNode> m_origType;
};

class TypeOfExprNode final : public DebugNode {
public:
    TypeOfExprNode(Location location, Ref<AbsNode> expr) : DebugNode(location), m_expr(std::move(expr)) {}

    void analyze(Parser& parser) override { m_expr->analyze(parser); }
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
};

} // namespace zun
