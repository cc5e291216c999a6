// A list of statements: the body of a member, a clause of a switch, or a compound statement, which alone opens a scope.
// It also checks the rules that concern a whole body.
#pragma once

#include "parse/node/stmt/StmtNode.h"

#include <span>

namespace zun {

class ClassNode;
class MethodNode;

// Runs statements until one jumps.
inline Completion execSteps(Env& env, std::span<AbsNode* const> steps)
{
    for (AbsNode* step : steps) {
        if (const Completion completion = step->exec(env); completion != Completion::Normal)
            return completion;
    }
    return Completion::Normal;
}

class BlockNode final : public StmtNode {
public:
    enum Kind { METHOD_BODY, COMPOUND_STMT, CLAUSE };

    explicit BlockNode(Location location, Kind kind = COMPOUND_STMT) : StmtNode(location), m_kind(kind) {}

    const NodeList& getStmts() const { return m_stmts; }
    std::span<AbsNode* const> getSteps() const { return m_steps; }
    bool isEmpty() const { return m_stmts.empty(); }
    void addStmt(Ref<AbsNode> stmt);
    void setStmts(NodeList stmts);

    // Sees to it that the constructor of each base that has one is called, inserting calls where it can.
    void validateConstructor(Parser& parser, MethodNode& method);
    void expectReturnValue(Parser& parser, const MethodNode& method) const;

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return !isEmpty() && m_stmts.back()->returnsValue(); }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
    void ppAlt(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

    // Like ppAlt() with a line end, and the statements without braces.
    void ppLast(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;
    void ppStmts(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

private:
    void ppBraced(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;
    size_t countLeadingSuperCalls() const;
    bool callsAnotherConstructor(Parser& parser, const MethodNode& method) const;
    void expectBaseConstructorCall(Parser& parser, ClassNode& klass, ClassNode& base);

    Kind m_kind;
    NodeList m_stmts;
    std::vector<AbsNode*> m_steps; // what is run for each statement
};

// The statement that another one controls. It runs the statements of a block itself, which saves a call.
class Body {
public:
    Body() = default;
    explicit Body(Ref<AbsNode> node) { set(std::move(node)); }
    Body(const Body&) = delete;

    // A block must be complete.
    void set(Ref<AbsNode> node);

    AbsNode* get() const { return m_node.get(); }
    AbsNode* operator->() const { return get(); }
    explicit operator bool() const { return bool(m_node); }
    bool isBlock() const { return m_node->is<BlockNode>(); }

    Completion exec(Env& env) const { return execSteps(env, m_steps); }

    // Behind the head of its statement: up to and including the line end, or the keyword that goes on with it.
    void ppBefore(const char* keyword, Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;
    void ppLast(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const;

private:
    Ref<AbsNode> m_node;
    AbsNode* m_onlyStep = nullptr;
    std::span<AbsNode* const> m_steps;
};

} // namespace zun
