// try, throw and assert. While the body of a try runs, Env::error starts an exception on its way instead of reporting,
// at any depth of calls. An exception waits in Env on its way, and in the try while a finally block runs.
#pragma once

#include "misc/Errors.h"
#include "parse/node/stmt/BlockNode.h"
#include "parse/node/stmt/VarNode.h"

namespace zun {

// A catch clause answers for its block: whether it returns a value, and what running it gives,
// both come straight from m_body. The parameter matters only to the callers that choose a clause
// by type or hand it an exception.
class CatchNode final : public StmtNode {
public:
    CatchNode(Location location, Ref<ParamNode> par, Ref<BlockNode> body)
        : StmtNode(location), m_par(std::move(par)), m_body(std::move(body))
    {}

    // The type is asked of the parameter on each call, not kept here, so a type that analysis has
    // replaced is the one seen.
    TypeNode* getParType() const { return m_par->getType(); }
    Completion handle(Env& env, Value exception);

    void analyze(Parser& parser) override;
    bool returnsValue() const override { return m_body->returnsValue(); }
    // Runs the block alone and leaves the parameter as it is. An exception to be caught has to
    // come in through handle, which takes it as an argument.
    Completion exec(Env& env) override { return m_body->exec(env); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<ParamNode> m_par;
    Ref<BlockNode> m_body;
};

class TryStmtNode final : public StmtNode {
public:
    TryStmtNode(Location location, Ref<BlockNode> body, std::vector<Ref<CatchNode>> catches,
                Ref<BlockNode> finallyBlock)
        : StmtNode(location), m_body(std::move(body)), m_catches(std::move(catches)), m_finally(std::move(finallyBlock))
    {}

    void analyze(Parser& parser) override;
    bool returnsValue() const override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Completion execGuarded(Env& env);
    // Gives a bare pointer; the clauses stay owned by the try.
    CatchNode* findCatch(const ClassNode& thrown) const;

    Ref<BlockNode> m_body;
    std::vector<Ref<CatchNode>> m_catches;
    Ref<BlockNode> m_finally;
};

class ThrowStmtNode final : public StmtNode {
public:
    ThrowStmtNode(Location location, Ref<AbsNode> expr) : StmtNode(location), m_expr(std::move(expr)) {}

    void analyze(Parser& parser) override;
    // True although no value is handed back: control does not go on past a throw, so a path that
    // ends in one lacks no return.
    bool returnsValue() const override { return true; }
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
};

// Unlike throw, this leaves returnsValue as inherited, because an assertion that holds lets
// control go on to the next statement.
class AssertStmtNode final : public StmtNode {
public:
    AssertStmtNode(Location location, Ref<AbsNode> expr) : StmtNode(location), m_expr(std::move(expr)) {}

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<AbsNode> m_expr;
};

} // namespace zun
