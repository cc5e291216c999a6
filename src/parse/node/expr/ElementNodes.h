// `container[index]` and `map.$key`. After a report a read gives null and a write stores nothing.
#pragma once

#include "parse/node/expr/Operand.h"

namespace zun {

class SymNode;

// An element of a vector or list, an entry of a map, or the field that a symbol names.
class ListVecMapOrFieldAccess final : public DebugNode {
public:
    ListVecMapOrFieldAccess(Location location, Ref<AbsNode> primary, Ref<AbsNode> index);

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool assignable() const override { return true; }
    Value eval(Env& env) override;
    Number evalNumber(Env& env) override;
    Truth evalBool(Env& env) override;
    Value assign(Env& env, Value value) override;
    void assignNumber(Env& env, Number number) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    auto evaluateAndAccess(Env& env, auto useElement, auto otherwise);
    auto access(Env& env, auto useElement, auto otherwise);
    auto read(Env& env, auto use);

    // Each reads when `value` is a null pointer, and else writes.
    Value evalOrAssign(Env& env, AbsNode& container, AbsNode& index, AbsNode* value);
    Value accessVector(Env& env, VectorNode& vector, int index, AbsNode* value);
    Value accessMap(Env& env, MapNode& map, AbsNode& key, AbsNode* value);
    Value accessField(Env& env, AbsNode& owner, const QString& name, AbsNode* value);

    Operand m_primary;
    Operand m_index;
};

class MapFieldExprNode final : public DebugNode {
public:
    MapFieldExprNode(Location location, Ref<AbsNode> primary, SymNode* key, bool guarded);

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    bool assignable() const override { return true; }
    Value eval(Env& env) override;
    Value assign(Env& env, Value value) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    Ref<MapNode> evalMap(Env& env);

    Operand m_primary;
    SymNode* m_key;
    bool m_guarded;
};

} // namespace zun
