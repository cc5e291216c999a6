// `primary.name` and `primary?.name`: a field, an object's class, or a property of a GUI element.
#pragma once

#include "parse/node/expr/IdNode.h"
#include "parse/node/expr/Operand.h"

namespace zun {

class ObjFieldExprNode final : public DebugNode {
public:
    ObjFieldExprNode(Location location, Ref<AbsNode> primary, Ref<IdNode> field, bool guarded);

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool assignable() const override;
    Value eval(Env& env) override;
    Value assign(Env& env, Value value) override;
    QString toString() const override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Operand m_primary;
    Ref<IdNode> m_name;
    bool m_guarded;
};

} // namespace zun
