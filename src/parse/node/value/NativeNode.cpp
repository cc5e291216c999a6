/*
 * Prints host values and native literals through one helper, so both share the same bracketed
 * form, and stores the properties of a literal in the order in which they were first set.
 */
#include "parse/node/value/NativeNode.h"

#include "parse/node/Printing.h"
#include "parse/node/type/TypeNode.h"

namespace zun {
namespace {

// [@@Head name=>value, name=>value], never broken into lines.
void ppNative(Env& env, const AbsNode& node, const QString& head, const std::vector<NamedValue>& properties,
              StrBuffer& buffer, PrintFlags flags)
{
    // The visit must be opened before anything is written: it stops a node whose properties lead
    // back to itself from printing without end.
    const Visit visit(node, buffer);
    if (!visit.isFirst())
        return;
    buffer.append("[@@").append(head);
    // The separator is empty for the first property and becomes a comma from then on.
    for (const char* separator = ""; const auto& [name, value] : properties) {
        buffer.append(std::exchange(separator, ", ")).append(name).append("=>");
        value->pp(env, 0, buffer, flags | INSIDE_LITERAL_FLAG);
    }
    buffer.append(']');
}

} // namespace

TypeNode* NativeNode::getType() const
{
    return TypeNode::nativeType;
}

QString NativeNode::toString() const
{
    return "[@@" + hostClassName() + ']';
}

void NativeNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppNative(env, *this, hostClassName() + ' ', printedProperties(), buffer, flags);
}

void InternalNativeNode::setProperty(const QString& name, Value value)
{
    // m_positions maps a name to its index in m_properties, and the two must grow together. The
    // index is taken before the push, so it is that of the new element. Setting a, b and then a
    // again replaces the first value and keeps the order a, b.
    if (!m_positions.contains(name)) {
        m_positions.insert(name, m_properties.size());
        m_properties.push_back({name, nullptr});
    }
    m_properties[m_positions[name]].value = std::move(value);
}

void InternalNativeNode::pp(Env& env, int margin, StrBuffer& buffer, PrintFlags flags) const
{
    indent(margin, buffer);
    ppNative(env, *this, m_properties.empty() ? m_id : m_id + ' ', m_properties, buffer, flags);
}

} // namespace zun
