// `left = right`, which never converts, and `left @= right`, which casts. The right side runs first; the left side's
// receiver and index run when it stores.
#pragma once

#include "parse/node/expr/OperatorNodes.h"

namespace zun {

class CompoundableNode;

class AssignExprNode final : public BinaryExprNode {
public:
    AssignExprNode(Location location, Ref<AbsNode> left, Ref<AbsNode> right, bool autoCast)
        : BinaryExprNode(location, std::move(left), std::move(right)), m_autoCast(autoCast)
    {}

    AbsNode* getRight() const { return m_right.get(); }

    // Assigns a value that was computed elsewhere.
    Value assignPreEvaled(Env& env, Value value);

    QString title() const override { return m_autoCast ? " @= " : " = "; }
    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Completion exec(Env& env) override;

private:
    Completion execWithValue(Env& env);

    const CompoundableNode* m_join = nullptr; // the right side, if it joins strings
    bool m_autoCast;
};

} // namespace zun
