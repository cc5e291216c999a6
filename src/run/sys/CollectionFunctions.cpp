// The `sys` functions on lists, vectors and maps. They work in place, and lists share their cells.
#include "Globals.h"
#include "io/PartitionRegistry.h"
#include "run/Sorting.h"
#include "run/obj/ProxyObj.h"
#include "run/sys/SysDefs.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

// Lists

// Reports an argument that is no list, nor null where that will do.
bool expectList(SysCall& call, int position, bool orNull)
{
    const AbsNode& value = *call[position];
    if (value.is<PairNode>() || (orNull && value.isNull()))
        return true;
    call.error("list expected: ", &value);
    return false;
}

Value head(SysCall& call)
{
    return expectList(call, 0, true) && call.has(0) ? call[0]->as<PairNode>()->getHead() : NullNode::self;
}

Value tail(SysCall& call)
{
    const auto* list = call[0]->as<PairNode>();
    return list && list->getTail() ? list->getTail() : NullNode::self;
}

Value pair(SysCall& call)
{
    if (!expectList(call, 1, true))
        return call[1];
    return make<PairNode>(call.location(), call[0], call[1]->as<PairNode>());
}

Value setTail(SysCall& call)
{
    const bool isList = expectList(call, 0, false);
    if (expectList(call, 1, true) && isList)
        call[0]->as<PairNode>()->setTail(call[1]->as<PairNode>());
    return call[0];
}

// Vectors

Value insert(SysCall& call)
{
    VectorNode& vector = call.vector(0);
    const int position = call.integer(1);
    vector.addAtCheck(call.env(), call.location(), position, call[2]);
    return &vector;
}

Value append(SysCall& call)
{
    if (auto* vector = call[0]->as<VectorNode>())
        vector->add(call[1]);
    else
        call.error("vector expected: ", call[0].get());
    return call[0];
}

Value sort(SysCall& call)
{
    VectorNode& vector = call.vector(0);
    const VectorNode* keys = call.optionalVector(2);
    Util::sort(call.env(), call.location(), vector.getVector(), keys ? &keys->getVector() : nullptr, call.flag(1));
    return &vector;
}

Value search(SysCall& call)
{
    const VectorNode& vector = call.vector(0);
    const AbsNode* key = call.has(3) ? call[3].get() : nullptr;
    return indexOrNull(Util::search(call.env(), call.location(), vector, call[1], key, call.flag(2)).value_or(-1));
}

Value find(SysCall& call)
{
    return indexOrNull(call.vector(0).indexOf(*call[1]));
}

// Maps

// Refills the caller's vector when there is one.
template <Value TreeMap::Entry::*part>
Value mapKeysOrValues(SysCall& call)
{
    const MapNode& map = call.map(0);
    const Ref<VectorNode> target = call.has(1) ? call[1]->as<VectorNode>() : make<VectorNode>();
    if (!target)
        call.abandon("vector or null expected: " + call.text(1));
    target->clear();
    for (TreeMap::Entry& entry : map.getMap().entries())
        target->add(std::move(entry.*part));
    return target;
}

// Any collection

// It gives the collection, although its type is boolean.
Value remove(SysCall& call)
{
    if (auto* vector = call[0]->as<VectorNode>())
        vector->removeBy(call.env(), call.location(), call[1], call[2]->getName());
    else if (auto* map = call[0]->as<MapNode>())
        map->remove(*call[1]);
    else
        call.error("vector or map expected: ", call[0].get());
    return call[0];
}

Value member(SysCall& call)
{
    const AbsNode& value = *call[0];
    const AbsNode& collection = *call[1];
    if (const auto* map = collection.as<MapNode>())
        return AbsNode::asTrueFalse(map->containsKey(value));
    if (const auto* vector = collection.as<VectorNode>())
        return AbsNode::asTrueFalse(vector->contains(value));
    if (const auto* list = collection.as<PairNode>())
        return AbsNode::asTrueFalse(list->contains(value));
    return collection.isNull() ? FalseNode::self : call.error("map or vector expected: " + call.text(1));
}

Value clear(SysCall& call)
{
    if (call.count() == 0)
        call.abandon(SysFun::TOO_FEW_ARGUMENTS);
    AbsNode& value = *call[0];
    if (auto* vector = value.as<VectorNode>())
        vector->clear();
    else if (auto* map = value.as<MapNode>())
        map->clear();
    else if (const auto* partition = value.as<StrNode>())
        PartitionRegistry::clearPartition(partition->getValue());
    else if (!value.isNull())
        call.error("vector, map, or partition expected: ", &value);
    return VoidNode::self;
}

qsizetype sizeOf(SysCall& call, AbsNode& value)
{
    if (const auto* vector = value.as<VectorNode>())
        return vector->size();
    if (const auto* string = value.as<StrNode>())
        return string->getValue().size();
    if (const auto* map = value.as<MapNode>())
        return map->size();
    if (const auto* list = value.as<PairNode>())
        return list->size();
    if (const auto* object = value.as<ClassObj>())
        return object->getFieldCount();
    if (auto* klass = value.as<ClassNode>()) {
        klass->ensureAnalyzed(call.env());
        return klass->getTotalFieldCount();
    }
    if (!value.isNull())
        call.error("string, vector, map, or object expected: ", &value);
    return 0;
}

Value length(SysCall& call)
{
    return IntNode::create(sizeOf(call, *call[0]));
}

// Only a server has anything to release.
Value release(SysCall& call)
{
    if (!call[0]->is<ProxyObj>() && SysDefs::loaderAttr().isSet())
        call.error("proxy-object expected: ", call[0].get());
    return VoidNode::self;
}

} // namespace

void addCollectionFunctions(PseudoClass& table)
{
    using enum TypeKind;
    table.addFuns({
        {"insert", Vector, {{"vec", Vector}, {"at", Int}, {"elem", Vague}}, insert},
        {"append", Vector, {{"vec", Vector}, {"elem", Vague}}, append},
        {"head", Vague, {{"ls", List}}, head},
        {"tail", List, {{"ls", List}}, tail},
        {"pair", List, {{"head", Vague}, {"tail", List}}, pair},
        {"setTail", List, {{"ls", List}, {"tail", List}}, setTail},
        {"remove",
         Boolean,
         {{"collection", Vague}, {"elem", Vague}, {"scope", Symbol, SymNode::define(Globals::FIRST)}},
         remove},
        {"member", Boolean, {{"value", Vague}, {"collection", Vague}}, member},
        {"mapKeys", Vector, {{"m", Map}, {"keys", Vector, nullptr}}, mapKeysOrValues<&TreeMap::Entry::key>},
        {"mapValues", Vector, {{"m", Map}, {"values", Vector, nullptr}}, mapKeysOrValues<&TreeMap::Entry::value>},
        {"sort", Vector, {{"vec", Vector}, {"ascending", Boolean, true}, {"keys", Vector, nullptr}}, sort},
        {"search", Int, {{"vec", Vector}, {"item", Vague}, {"ascending", Boolean}, {"key", Symbol, nullptr}}, search},
        {"find", Int, {{"vec", Vector}, {"item", Vague}}, find},
        {"clear", Void, SysFun::VAR_ARGS, clear},
        {"length", Int, {{"value", Vague}}, length},
        {"release", Void, {{"obj", Class}}, release},
    });
}

} // namespace zun
