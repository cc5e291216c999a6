/*
 * Implements a map as a typed node over a tree that other nodes may share, so a change through one
 * node shows in all that hold the same tree. merge() and subtract() first let targetFor() choose
 * between this node and a copy with a tree of its own, then change only that target.
 */
#include "parse/node/value/MapNode.h"

#include "misc/Collector.h"
#include "misc/StackGuard.h"
#include "parse/node/Printing.h"
#include "parse/node/type/CollectionTypes.h"
#include "parse/node/value/Constants.h"
#include "parse/node/value/SymNode.h"

namespace zun {

// A tree that is passed in is shared, not copied.
MapNode::MapNode(Ref<MapTypeNode> type, Ref<TreeMap> map, Location location)
    : DebugNode(location, NodeKind::Map), m_map(map ? std::move(map) : make<TreeMap>()),
      m_type(type ? std::move(type) : MapTypeNode::defaultType())
{
    track();
}

Value MapNode::get(const AbsNode& key) const
{
    // A missing key and a key whose value is null look the same to the caller; containsKey() tells
    // them apart.
    AbsNode* value = m_map->get(key);
    return value ? value : NullNode::self;
}

// Making the symbol here would decide how it prints, should a script use it later.
Value MapNode::getNamed(const QString& name) const
{
    // A name that has no symbol yet cannot be a key of any map, so null is the right answer
    // without a search.
    const SymNode* key = SymNode::lookup(name);
    return key ? get(*key) : NullNode::self;
}

void MapNode::putNamed(const QString& name, Value value)
{
    put(SymNode::define(name), std::move(value));
}

Ref<MapNode> MapNode::targetFor(const MapNode& other, bool inPlace)
{
    if (inPlace)
        return this;
    // The type survives only if both maps have the very same type node; otherwise the copy becomes
    // a plain `map`. The entries go into the copy's new tree, which leaves this map untouched.
    auto copy = make<MapNode>(m_type == other.m_type ? m_type : nullptr);
    copy->m_map->putAll(*m_map);
    return copy;
}

Ref<MapNode> MapNode::merge(const MapNode& other, bool inPlace)
{
    Ref<MapNode> target = targetFor(other, inPlace);
    target->m_map->putAll(*other.m_map);
    return target;
}

Ref<MapNode> MapNode::subtract(const MapNode& other, bool inPlace)
{
    Ref<MapNode> target = targetFor(other, inPlace);
    // Only the other map's keys count; its values are ignored.
    for (const TreeMap::Entry& entry : other.m_map->entries())
        target->remove(*entry.key);
    return target;
}

MapTypeNode* MapNode::getMapType() const
{
    return m_type.get();
}

TypeNode* MapNode::getType() const
{
    return m_type.get();
}

void MapNode::analyze(Parser& parser)
{
    // The flag is cleared before descending, so a literal is analysed once and one that is reached
    // again through its own values returns here.
    if (!std::exchange(m_complex, false))
        return;
    StackGuard::check();
    for (const TreeMap::Entry& entry : m_map->entries())
        entry.value->analyze(parser);
}

bool MapNode::equivalentType(Parser& parser, const AbsNode& other) const
{
    return AbsNode::equivalentType(parser, other) || equivalentEmptyValue(parser, other);
}

// An empty map fits where another map type is expected, since it has no entry that could
// contradict that type.
bool MapNode::equivalentEmptyValue(Parser&, const AbsNode& other) const
{
    return isEmpty() && other.getType()->isMap();
}

bool MapNode::equals(const AbsNode& other) const
{
    const auto* map = other.as<MapNode>();
    return map && map->m_map == m_map;
}

void MapNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppComposite(*this, margin, buffer, flags, [&](CompositeWriter& writer) {
        // An empty map prints as [=>], with the arrow marking it as a map.
        buffer.append(writer.isBroken() ? "[ " : "[").append(isEmpty() ? "=>" : "");
        for (const auto& [key, value] : m_map->entries()) {
            if (!writer.next())
                break;
            key->pp(env, 0, buffer, writer.flags());
            buffer.append("=>");
            // The added flag tells a nested list to leave out its leading `$`.
            value->pp(env, 0, buffer, writer.elementFlags() | INSIDE_LITERAL_FLAG);
        }
        writer.close(']');
    });
}

void MapNode::trace(Tracer& tracer)
{
    tracer(m_map);
}

} // namespace zun
