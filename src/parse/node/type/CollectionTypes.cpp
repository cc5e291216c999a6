#include "parse/node/type/CollectionTypes.h"

#include "Globals.h"
#include "parse/node/value/MapNode.h"
#include "parse/node/value/VectorNode.h"

namespace zun {
namespace {

// The atomic kinds, and vague, number below this.
constexpr size_t SHARED_KINDS = static_cast<size_t>(TypeKind::Vague) + 1;

size_t indexOf(const TypeNode& type)
{
    return static_cast<size_t>(type.getKind());
}

template <class T>
T* pinned(T* type)
{
    type->pin();
    return type;
}

template <class Collection>
bool isEmpty(const AbsNode* value)
{
    const Collection* collection = value ? value->as<Collection>() : nullptr;
    return collection && collection->isEmpty();
}

template <class T>
T* typeAs(TypeNode* type)
{
    return type ? type->as<T>() : nullptr;
}

} // namespace

void TypePart::resolve(Parser& parser)
{
    if (TypeNode* resolved = m_resolved->resolve(parser))
        m_resolved = resolved;
}

Ref<VectorTypeNode> VectorTypeNode::create(Location location, TypeNode* elemType)
{
    if (!elemType || elemType == vagueType)
        return defaultType();
    if (!elemType->isAtomic())
        return new VectorTypeNode(location, elemType);
    static VectorTypeNode* cache[SHARED_KINDS];
    VectorTypeNode*& shared = cache[indexOf(*elemType)];
    if (!shared)
        shared = pinned(new VectorTypeNode(location, elemType));
    return shared;
}

VectorTypeNode* VectorTypeNode::defaultType()
{
    static VectorTypeNode* const type = pinned(new VectorTypeNode({}, vagueType));
    return type;
}

VectorTypeNode* VectorTypeNode::strVecType()
{
    return create({}, stringType).get();
}

Ref<VectorTypeNode> VectorTypeNode::combine(const VectorTypeNode& other)
{
    return equals(other) ? this : defaultType();
}

TypeNode* VectorTypeNode::resolve(Parser& parser)
{
    m_element.resolve(parser);
    return this;
}

bool VectorTypeNode::canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target)
{
    if (target == this || target == vagueType || target == defaultType())
        return true;
    const auto* vector = typeAs<VectorTypeNode>(target);
    return vector
           && (getElemType()->canConvertTo(parser, nullptr, vector->getElemType()) || isEmpty<VectorNode>(value));
}

bool VectorTypeNode::equivalent(Parser& parser, TypeNode* other)
{
    const auto* vector = typeAs<VectorTypeNode>(other);
    return vector && (vector == defaultType() || getElemType()->equivalent(parser, vector->getElemType()));
}

bool VectorTypeNode::equals(const AbsNode& other) const
{
    const auto* vector = other.as<VectorTypeNode>();
    return vector && vector->getElemType()->equals(*getElemType());
}

QString VectorTypeNode::toString() const
{
    return getElemType() == vagueType ? Globals::VECTOR : Globals::VECTOR + '<' + m_element.toString() + '>';
}

Ref<MapTypeNode> MapTypeNode::create(Location location, TypeNode* keyType, TypeNode* valueType)
{
    if (!keyType || !valueType || (keyType == vagueType && valueType == vagueType))
        return defaultType();
    if (!keyType->isAtomic() || !valueType->isAtomic())
        return new MapTypeNode(location, keyType, valueType);
    static MapTypeNode* cache[SHARED_KINDS][SHARED_KINDS];
    MapTypeNode*& shared = cache[indexOf(*keyType)][indexOf(*valueType)];
    if (!shared)
        shared = pinned(new MapTypeNode(location, keyType, valueType));
    return shared;
}

MapTypeNode* MapTypeNode::defaultType()
{
    static MapTypeNode* const type = pinned(new MapTypeNode({}, vagueType, vagueType));
    return type;
}

Ref<MapTypeNode> MapTypeNode::combine(const MapTypeNode& other)
{
    if (!getKeyType()->equals(*other.getKeyType()))
        return defaultType();
    return equals(other) ? Ref(this) : create({}, getKeyType(), vagueType);
}

TypeNode* MapTypeNode::resolve(Parser& parser)
{
    m_key.resolve(parser);
    m_value.resolve(parser);
    return this;
}

bool MapTypeNode::canConvertTo(Parser& parser, const AbsNode* value, TypeNode* target)
{
    if (target == this || target == vagueType || target == defaultType())
        return true;
    const auto* map = typeAs<MapTypeNode>(target);
    if (!map)
        return false;
    const bool partsConvert = getKeyType()->canConvertTo(parser, nullptr, map->getKeyType())
                              && getValueType()->canConvertTo(parser, nullptr, map->getValueType());
    return partsConvert || isEmpty<MapNode>(value);
}

bool MapTypeNode::equivalent(Parser& parser, TypeNode* other)
{
    if (other == defaultType())
        return true;
    const auto* map = typeAs<MapTypeNode>(other);
    return map && getKeyType()->equivalent(parser, map->getKeyType())
           && getValueType()->equivalent(parser, map->getValueType());
}

bool MapTypeNode::equals(const AbsNode& other) const
{
    const auto* map = other.as<MapTypeNode>();
    return map && map->getKeyType()->equals(*getKeyType()) && map->getValueType()->equals(*getValueType());
}

QString MapTypeNode::toString() const
{
    if (getKeyType() == vagueType && getValueType() == vagueType)
        return Globals::MAP;
    return Globals::MAP + '<' + m_key.toString() + ',' + m_value.toString() + '>';
}

} // namespace zun
