// vector<T> and map<K,V>. Those with atomic parts are shared, like the basic types. A type prints its parts as they
// were written, and a part that names no class stays that name.
#pragma once

#include "parse/node/type/TypeNode.h"

namespace zun {

// An element, key or value type.
class TypePart {
public:
    explicit TypePart(TypeNode* type) : m_written(type), m_resolved(type) {}

    TypeNode* get() const { return m_resolved.get(); }
    QString toString() const { return m_written->toString(); }
    void resolve(Parser& parser);

private:
    Ref<TypeNode> m_written;
    Ref<TypeNode> m_resolved;
};

class VectorTypeNode final : public TypeNode {
public:
    static constexpr Kinds<VectorTypeNode> kinds{NodeKind::VectorType};

    static Ref<VectorTypeNode> create(Location location, TypeNode* elemType);
    static VectorTypeNode* defaultType();
    static VectorTypeNode* strVecType();

    TypeNode* getElemType() const { return m_element.get(); }

    // The type of the sum or difference of two vectors.
    Ref<VectorTypeNode> combine(const VectorTypeNode& other);

    TypeNode* resolve(Parser& parser) override;
    bool canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target) override;
    bool equivalent(Parser& parser, TypeNode* other) override;
    bool equals(const AbsNode& other) const override;
    QString toString() const override;

private:
    VectorTypeNode(Location location, TypeNode* elemType)
        : TypeNode(location, NodeKind::VectorType, TypeKind::Vector), m_element(elemType)
    {}

    TypePart m_element;
};

class MapTypeNode final : public TypeNode {
public:
    static constexpr Kinds<MapTypeNode> kinds{NodeKind::MapType};

    static Ref<MapTypeNode> create(Location location, TypeNode* keyType, TypeNode* valueType);
    static MapTypeNode* defaultType();

    TypeNode* getKeyType() const { return m_key.get(); }
    TypeNode* getValueType() const { return m_value.get(); }

    // The type of the sum or difference of two maps.
    Ref<MapTypeNode> combine(const MapTypeNode& other);

    TypeNode* resolve(Parser& parser) override;
    bool canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target) override;
    bool equivalent(Parser& parser, TypeNode* other) override;
    bool equals(const AbsNode& other) const override;
    QString toString() const override;

private:
    MapTypeNode(Location location, TypeNode* keyType, TypeNode* valueType)
        : TypeNode(location, NodeKind::MapType, TypeKind::Map), m_key(keyType), m_value(valueType)
    {}

    TypePart m_key;
    TypePart m_value;
};

} // namespace zun
