#include "parse/node/expr/ElementNodes.h"

#include "parse/node/expr/Checks.h"
#include "parse/node/value/Values.h"
#include "run/obj/ClassObj.h"

namespace zun {
namespace {

// What an access gives when it has stored its value, or has failed.
Value valueOrNull(AbsNode* value)
{
    return value ? value : NullNode::self;
}

// Null unless the container is a vector that has the index.
[[gnu::always_inline]] inline Value* findElement(const AbsNode& container, Number index)
{
    const auto* vector = container.as<VectorNode>();
    if (!vector || !index || !(index.value >= 0 && index.value < static_cast<double>(vector->size())))
        return nullptr;
    return &vector->getVector()[static_cast<qsizetype>(index.value)];
}

TypeNode* mapValueType(const TypeNode& container)
{
    const auto* type = container.as<MapTypeNode>();
    return type ? type->getValueType() : TypeNode::unknownType;
}

} // namespace

ListVecMapOrFieldAccess::ListVecMapOrFieldAccess(Location location, Ref<AbsNode> primary, Ref<AbsNode> index)
    : DebugNode(location), m_primary(std::move(primary)), m_index(std::move(index))
{}

void ListVecMapOrFieldAccess::analyze(Parser& parser)
{
    m_primary.analyze(parser);
    m_index.analyze(parser);
    const TypeNode* container = resolvedTypeOf(parser, *m_primary);
    const TypeNode* index = resolvedTypeOf(parser, *m_index);
    const auto expectIndex = [&](bool fits, const char* message) {
        if (!fits)
            parser.error(this, message + index->toString());
    };

    if (container->isVector() || container->isList())
        expectIndex(isWholeType(index), "vector/list index must be int or char: ");
    else if (container->isMap())
        expectIndex(index->isAtomic() || index == TypeNode::vagueType, "map key must be atomic: ");
    else if (container->isClass())
        expectIndex(index == TypeNode::symbolType, "object index must be a symbol: ");
    else
        parser.error(lineOr(*m_primary, this),
                     "left operand of [] must be a list, vector, map, or object: " + container->toString());
}

TypeNode* ListVecMapOrFieldAccess::getType() const
{
    const TypeNode* container = m_primary->getType();
    if (const auto* vector = container->as<VectorTypeNode>())
        return vector->getElemType();
    return container->isList() || container->isClass() ? TypeNode::vagueType : mapValueType(*container);
}

// Evaluates container and index. An element that a vector has goes to `useElement`, all else, and all while an
// exception is on its way, to `otherwise`.
[[gnu::noinline]] auto ListVecMapOrFieldAccess::evaluateAndAccess(Env& env, auto useElement, auto otherwise)
{
    const Value container = m_primary.value(env);
    if (!container->is<VectorNode>())
        return otherwise(*container, *m_index.value(env));
    const Number index = m_index.number(env);
    if (Value* element = findElement(*container, index); element && !env.throwing()) [[likely]]
        return useElement(*element);
    return otherwise(*container, *env.box(index));
}

// The same, but a local variable indexed by another or by a literal, as in `items[i]` and `items[0]`, needs neither
// evaluating nor holding.
[[gnu::always_inline]] inline auto ListVecMapOrFieldAccess::access(Env& env, auto useElement, auto otherwise)
{
    if (const AbsNode* container = m_primary.peek(env)) {
        const Number index = m_index.isLocal(env) ? m_index.local(env).number() : m_index.literal();
        if (Value* element = findElement(*container, index)) [[likely]]
            return useElement(*element);
    }
    return evaluateAndAccess(env, useElement, otherwise);
}

[[gnu::always_inline]] inline auto ListVecMapOrFieldAccess::read(Env& env, auto use)
{
    return access(
        env, [use](const Value& element) { return use(*element); },
        [use, this, &env](AbsNode& container, AbsNode& index) {
            return use(*evalOrAssign(env, container, index, nullptr));
        });
}

Value ListVecMapOrFieldAccess::eval(Env& env)
{
    return read(env, [](AbsNode& value) { return Value(&value); });
}

Number ListVecMapOrFieldAccess::evalNumber(Env& env)
{
    return read(env, [&](AbsNode& value) { return env.unbox(value); });
}

Truth ListVecMapOrFieldAccess::evalBool(Env& env)
{
    return read(env, [](const AbsNode& value) { return value.truth(); });
}

// Only the general path evaluates container and index, and it stores nothing when they have thrown.
Value ListVecMapOrFieldAccess::assign(Env& env, Value value)
{
    return access(
        env, [&](Value& element) { return element = value, std::move(value); },
        [&](AbsNode& container, AbsNode& index) {
            return env.throwing() ? value : evalOrAssign(env, container, index, value.get());
        });
}

void ListVecMapOrFieldAccess::assignNumber(Env& env, Number number)
{
    access(
        env, [&](Value& element) { NumberNode::store(element, number); },
        [&](AbsNode& container, AbsNode& index) {
            if (!env.throwing())
                evalOrAssign(env, container, index, number.box().get());
        });
}

Value ListVecMapOrFieldAccess::evalOrAssign(Env& env, AbsNode& container, AbsNode& index, AbsNode* value)
{
    if (auto* map = container.as<MapNode>())
        return accessMap(env, *map, index, value);
    if (auto* vector = container.as<VectorNode>())
        return accessVector(env, *vector, index.intValue(env, this), value);
    if (auto* list = container.as<PairNode>()) {
        PairNode* pair = list->nthPair(this, index.intValue(env, this), false);
        if (value)
            pair->setHead(value);
        return pair->getHead();
    }
    if (container.is<ClassObj>() || container.is<ClassNode>())
        return accessField(env, container, index.getName(), value);
    env.fault(this, "list, vector, map, or class instance expected: ", &container);
    return NullNode::self;
}

Value ListVecMapOrFieldAccess::accessVector(Env& env, VectorNode& vector, int index, AbsNode* value)
{
    if (vector.isEmpty())
        env.fault(this, "indexing an empty vector");
    if (!vector.hasIndex(index)) {
        env.fault(this, QString("vector index out of bounds (0..%1): %2").arg(vector.size() - 1).arg(index));
        return valueOrNull(value);
    }
    if (value)
        vector.set(index, value);
    return vector.get(index);
}

Value ListVecMapOrFieldAccess::accessMap(Env& env, MapNode& map, AbsNode& key, AbsNode* value)
{
    if (!key.isAtomic())
        env.fault(this, "map key must be atomic: ", &key);
    else if (value)
        map.put(&key, value);
    else
        return map.get(key);
    return valueOrNull(value);
}

// The owner is an object or a class.
Value ListVecMapOrFieldAccess::accessField(Env& env, AbsNode& owner, const QString& name, AbsNode* value)
{
    Parser& parser = env.getDefaultParser();
    auto* obj = owner.as<ClassObj>();
    ClassNode* klass = obj ? obj->getKlass() : owner.as<ClassNode>();
    FieldLike* field = klass->findFieldLike(parser, name);
    if (!field) {
        env.fault(this, "undefined class field: " + (obj ? klass->getName() + '.' + name : name));
        return NullNode::self;
    }
    if (value && !value->getType()->canConvertTo(parser, value, field->getType())) {
        env.fault(this,
                  "can't assign " + value->getType()->toString() + " to " + field->getType()->toString() + " field");
        return NullNode::self;
    }

    if (field->isStatic())
        return value ? field->evalSetStatic(env, value) : field->evalGetStatic(env);
    if (!env.objectOrFault(this, obj))
        return valueOrNull(value);
    if (!value)
        return obj->getObjField(env, this, *field);
    obj->setObjField(env, this, *field, value);
    return value;
}

void ListVecMapOrFieldAccess::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_primary->pp(env, margin, buffer, flags);
    buffer.append('[');
    m_index->pp(env, 0, buffer, flags);
    buffer.append(']');
}

MapFieldExprNode::MapFieldExprNode(Location location, Ref<AbsNode> primary, SymNode* key, bool guarded)
    : DebugNode(location), m_primary(std::move(primary)), m_key(key), m_guarded(guarded)
{}

void MapFieldExprNode::analyze(Parser& parser)
{
    m_primary.analyze(parser);
    if (const TypeNode* type = resolvedTypeOf(parser, *m_primary); !type->isMap())
        parser.error(m_primary.get(), "map expected: " + type->toString());
}

TypeNode* MapFieldExprNode::getType() const
{
    return mapValueType(*m_primary->getType());
}

// Null when there is no map, which has then been reported unless it is guarded against.
Ref<MapNode> MapFieldExprNode::evalMap(Env& env)
{
    const Value value = m_primary.value(env);
    if (auto* map = value->as<MapNode>())
        return map;
    if (!value->isNull())
        env.fault(this, "map expected: ", value.get());
    else if (!m_guarded)
        env.fault(this, "attempt to access a null map");
    return nullptr;
}

Value MapFieldExprNode::eval(Env& env)
{
    const Ref<MapNode> map = evalMap(env);
    return map ? map->get(*m_key) : NullNode::self;
}

Value MapFieldExprNode::assign(Env& env, Value value)
{
    if (const Ref<MapNode> map = evalMap(env); map && !env.throwing())
        map->put(m_key, value);
    return value;
}

void MapFieldExprNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    m_primary->pp(env, margin, buffer, flags);
    buffer.append(m_guarded ? "?." : ".");
    m_key->pp(env, 0, buffer, flags);
}

} // namespace zun
