#include "parse/node/value/VectorNode.h"

#include "Globals.h"
#include "parse/node/Printing.h"
#include "parse/node/type/CollectionTypes.h"
#include "parse/node/value/Constants.h"
#include "run/Env.h"

#include <cstring>

namespace zun {
namespace {

void reportIndex(Env& env, Location location, int index)
{
    env.error(location, "vector index out of bounds: " + QString::number(index));
}

auto equalTo(const AbsNode& value)
{
    return [&value](const Value& element) { return element->equals(value); };
}

// Takes one element to another position. A Ref does not mind where it lies, so those in between shift as bytes.
void relocate(NodeList& elements, qsizetype from, qsizetype to)
{
    Value moved = std::move(elements[from]);
    Value* lowest = &elements[std::min(from, to)];
    void* target = from < to ? lowest : lowest + 1;
    std::memmove(target, from < to ? lowest + 1 : lowest, std::abs(to - from) * sizeof(Value));
    std::construct_at(&elements[to], std::move(moved));
}

} // namespace

VectorNode::VectorNode(NodeList elements, Ref<VectorTypeNode> type, Location location)
    : VectorNode(*new Store(std::move(elements)), std::move(type))
{
    setDebugLine(location);
}

VectorNode::VectorNode(Store& store, Ref<VectorTypeNode> type)
    : DebugNode({}, NodeKind::Vector), m_store(&store), m_type(type ? std::move(type) : VectorTypeNode::defaultType())
{
    track();
}

Ref<VectorNode> VectorNode::retyped(Ref<VectorTypeNode> type) const
{
    return new VectorNode(*m_store, std::move(type));
}

Value VectorNode::get(qsizetype index) const
{
    return hasIndex(index) ? getVector()[index].get() : NullNode::self;
}

void VectorNode::set(qsizetype index, Value value)
{
    if (hasIndex(index))
        getVector()[index] = std::move(value);
}

void VectorNode::removeAt(qsizetype index)
{
    if (!hasIndex(index))
        return;
    relocate(getVector(), index, size() - 1);
    getVector().pop_back();
}

void VectorNode::addAtCheck(Env& env, Location location, int index, Value value)
{
    if (index < 0 || index > size())
        return reportIndex(env, location, index);
    getVector().push_back(std::move(value));
    relocate(getVector(), size() - 1, index);
}

void VectorNode::resize(qsizetype size)
{
    getVector().resize(std::max<qsizetype>(size, 0), NullNode::self);
}

void VectorNode::remove(const AbsNode& value)
{
    removeAt(std::find(getVector().begin(), getVector().end(), &value) - getVector().begin());
}

void VectorNode::removeBy(Env& env, Location location, const Value& value, const QString& scope)
{
    NodeList& elements = getVector();
    if (scope == Globals::FIRST) {
        remove(*value);
    } else if (scope == Globals::AT) {
        const int index = value->intValue(env, location);
        hasIndex(index) ? removeAt(index) : reportIndex(env, location, index);
    } else if (scope == Globals::LAST) {
        removeAt(elements.rend() - std::find_if(elements.rbegin(), elements.rend(), equalTo(*value)) - 1);
    } else if (scope == Globals::ALL) {
        // Comparing may throw, which must not leave the vector with holes.
        NodeList kept;
        std::ranges::remove_copy_if(elements, std::back_inserter(kept), equalTo(*value));
        elements.swap(kept);
    } else {
        env.error(location, "invalid scope: " + scope);
    }
}

qsizetype VectorNode::indexOf(const AbsNode& value) const
{
    const qsizetype index = std::ranges::find_if(getVector(), equalTo(value)) - getVector().begin();
    return hasIndex(index) ? index : -1;
}

Ref<VectorNode> VectorNode::targetFor(const VectorNode& other, bool inPlace)
{
    return inPlace ? Ref(this) : make<VectorNode>(getVector(), m_type == other.m_type ? m_type : nullptr);
}

// The two may share their store, so the other is read by index up to its size at the start.
Ref<VectorNode> VectorNode::concat(const VectorNode& other, bool inPlace)
{
    Ref<VectorNode> target = targetFor(other, inPlace);
    for (qsizetype i = 0, count = other.size(); i < count; ++i)
        target->add(other.get(i));
    return target;
}

Ref<VectorNode> VectorNode::subtract(const VectorNode& other, bool inPlace)
{
    QSet<const AbsNode*> unwanted;
    for (const Value& element : other.getVector())
        unwanted.insert(element.get());
    Ref<VectorNode> target = targetFor(other, inPlace);
    std::erase_if(target->getVector(), [&](const Value& element) { return unwanted.contains(element.get()); });
    return target;
}

VectorTypeNode* VectorNode::getVectorType() const
{
    return m_type.get();
}

TypeNode* VectorNode::getType() const
{
    return m_type.get();
}

void VectorNode::analyze(Parser& parser)
{
    if (!std::exchange(m_complex, false))
        return;
    StackGuard::check();
    for (const Value& element : NodeList(getVector()))
        element->analyze(parser);
}

bool VectorNode::equivalentType(Parser& parser, const AbsNode& other) const
{
    return AbsNode::equivalentType(parser, other) || equivalentEmptyValue(parser, other);
}

bool VectorNode::equivalentEmptyValue(Parser&, const AbsNode& other) const
{
    return isEmpty() && other.getType()->isVector();
}

bool VectorNode::equals(const AbsNode& other) const
{
    const auto* vector = other.as<VectorNode>();
    return vector && vector->m_store == m_store;
}

void VectorNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    ppComposite(*this, margin, buffer, flags, [&](CompositeWriter& writer) {
        buffer.append(writer.isBroken() ? "[ " : "[");
        for (qsizetype i = 0; i < size() && writer.next(); ++i)
            get(i)->pp(env, 0, buffer, writer.elementFlags() | INSIDE_LITERAL_FLAG);
        writer.close(']');
    });
}

void VectorNode::trace(Tracer& tracer)
{
    tracer(m_store);
}

void VectorNode::Store::trace(Tracer& tracer)
{
    tracer(elements);
}

} // namespace zun
