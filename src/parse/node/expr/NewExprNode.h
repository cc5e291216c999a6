// new C(arguments): the field initialisers run first, then the arguments, the constructor and the delayed fields.
//
// For an anonymous class the receiver is that class (setOrigPrimary), while the constructor stays its base's.
#pragma once

#include "parse/node/expr/MethodCallExprNode.h"

namespace zun {

class NewExprNode final : public MethodCallExprNode {
public:
    explicit NewExprNode(Location location) : MethodCallExprNode(location, nullptr, nullptr) {}

    void setClassId(Ref<IdNode> id);

    // Null until analysis has found the class.
    ClassNode* getKlass() const;

    bool isConstructor() const override { return true; }
    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override { return AbsNode::evalNumber(env); }
    Completion exec(Env& env) override { return AbsNode::exec(env); }
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    void analyzeForPrinting() const;

    const MethodNode* m_defaultOf = nullptr; // the method in one of whose defaults the expression stands
    bool m_analyzed = false;
    bool m_useShortName = false;
};

} // namespace zun
