// object(...), list(...), vector(...) and map(...): a new value on each evaluation, unlike a literal.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class ClassNode;
class FieldLike;
class NamedTypeNode;
class VectorTypeNode;

// A bare object with the named fields set: no initialiser and no constructor runs.
class ObjectCreateExprNode final : public DebugNode {
public:
    explicit ObjectCreateExprNode(Location location) : DebugNode(location) {}

    void setOrigType(Ref<NamedTypeNode> type) { m_origType = std::move(type); }
    void addField(QString name, Ref<AbsNode> value) { m_entries.push_back({std::move(name), std::move(value)}); }

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    struct Entry {
        QString name;
        Ref<AbsNode> value;
        FieldLike* field = nullptr;
    };

    void analyzeEntry(Parser& parser, Entry& entry);

    Ref<NamedTypeNode> m_origType;
    ClassNode* m_class = nullptr;
    std::vector<Entry> m_entries;
};

class ListOrVectorCreateExprNode final : public DebugNode {
public:
    ListOrVectorCreateExprNode(bool isList, Location location, NodeList args);

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    NodeList m_args;
    Ref<VectorTypeNode> m_vectorType; // null for a list
};

// The inferred type is only the static one: the value is a plain `map`.
class MapCreateExprNode final : public DebugNode {
public:
    explicit MapCreateExprNode(Location location);

    void addEntry(Ref<AbsNode> key, Ref<AbsNode> value) { m_entries.push_back({std::move(key), std::move(value)}); }

    void analyze(Parser& parser) override;
    TypeNode* getType() const override;
    Value eval(Env& env) override;
    void pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const override;

private:
    struct Entry {
        Ref<AbsNode> key;
        Ref<AbsNode> value;
    };

    std::vector<Entry> m_entries;
    Ref<TypeNode> m_type;
};

} // namespace zun
