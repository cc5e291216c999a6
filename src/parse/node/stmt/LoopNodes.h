// while, do, for and for-in. A for-in loop survives whatever its body does to the collection.
#pragma once

#include "parse/node/expr/ComparisonNodes.h"
#include "parse/node/expr/StepNodes.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"

namespace zun {

class Component;

class LoopNode : public StmtNode {
public:
    void setBody(Ref<AbsNode> body) { m_body.set(std::move(body)); }

protected:
    LoopNode(Location location, Ref<AbsNode> expr) : StmtNode(location), m_expr(std::move(expr)) {}

    void checkCondition(Parser& parser, const char* message) const;

    // Runs the body for as long as `goesOn(bool first)`, which is asked before each pass, says so.
    Completion repeat(Env& env, auto goesOn) const;

    Operand m_expr; // the condition, or the collection
    Body m_body;
};

class WhileStmtNode final : public LoopNode {
public:
    WhileStmtNode(Location location, Ref<AbsNode> expr) : LoopNode(location, std::move(expr)) {}

    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class DoStmtNode final : public LoopNode {
public:
    explicit DoStmtNode(Location location) : LoopNode(location, nullptr) {}

    void setExpr(Ref<AbsNode> expr) { m_expr = Operand(std::move(expr)); }

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class ForStmtNode final : public LoopNode {
public:
    // The condition may be null.
    ForStmtNode(Location location, NodeList init, Ref<AbsNode> expr, NodeList update)
        : LoopNode(location, std::move(expr)), m_init(std::move(init)), m_update(std::move(update))
    {}

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    template <Comparison OP>
    bool countWith(AbsNode& condition, StepNode& step);
    static Completion runPlain(ForStmtNode& loop, Env& env);
    template <Comparison OP, Operand::Form LIMIT>
    static Completion runCounted(ForStmtNode& loop, Env& env);

    NodeList m_init;
    NodeList m_update;

    // A counted loop, such as `i < n; i++` or `i >= 0; i--`, whose condition compares a local number with a local or
    // a literal and whose update steps a local, tests and steps in place. Otherwise the three are null.
    Completion (*m_run)(ForStmtNode&, Env&) = runPlain;
    const Operand* m_counter = nullptr;
    const Operand* m_limit = nullptr;
    StepNode* m_step = nullptr;
};

class ForEachStmtNode final : public LoopNode {
public:
    ForEachStmtNode(Location location, Ref<VarNode> var, Ref<AbsNode> expr)
        : LoopNode(location, std::move(expr)), m_var(std::move(var))
    {}

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    void checkCollection(Parser& parser) const;
    Completion walkElements(Env& env, const auto& elements) const;
    Completion walkKeys(Env& env, const MapNode& map) const;

    Ref<VarNode> m_var;
};

} // namespace zun
