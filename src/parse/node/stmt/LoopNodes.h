// while, do, for and for-in.
#pragma once

#include "parse/node/stmt/VarNode.h"

namespace zun {

class LoopNode : public StmtNode {
public:
    void setBody(Ref<AbsNode> body);

protected:
    using StmtNode::StmtNode;
};

class WhileStmtNode final : public LoopNode {
public:
    WhileStmtNode(Location location, Ref<AbsNode> expr);

    void analyze(Parser& parser) override;
    Value eval(Env& env) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class DoStmtNode final : public LoopNode {
public:
    explicit DoStmtNode(Location location);

    void setExpr(Ref<AbsNode> expr);

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class ForStmtNode final : public LoopNode {
public:
    // The condition may be null.
    ForStmtNode(Location location, NodeList init, Ref<AbsNode> expr, NodeList update);

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

class ForEachStmtNode final : public LoopNode {
public:
    ForEachStmtNode(Location location, Ref<VarNode> var, Ref<AbsNode> expr);

    void analyze(Parser& parser) override;
    Completion exec(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;
};

} // namespace zun
