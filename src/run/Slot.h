// Holds the value of a variable, or one on its way to a variable or a caller.
//
// A computed number is kept without a node. It gets one when somebody first asks for the node, and keeps it from then
// on, so scripts cannot tell the difference, not even with `===`.
#pragma once

#include "misc/Collector.h"
#include "parse/node/value/Constants.h"
#include "parse/node/value/NumberNodes.h"

namespace zun {

class Slot {
public:
    // An empty slot reads as the null value.
    Slot() = default;
    Slot(Number number) : m_number(number) {}
    Slot(Value node) : m_number(NumberNode::numberOf(*node)), m_node(std::move(node)) {}
    Slot(Slot&& other) noexcept : m_number{other.m_number.value, other.m_number.kind}, m_node(std::move(other.m_node))
    {}

    // Field by field: one wide copy of what has just been written in two halves would stall the processor.
    Slot& operator=(Slot other) noexcept
    {
        m_number.value = other.m_number.value;
        m_number.kind = other.m_number.kind;
        m_node = std::move(other.m_node);
        return *this;
    }

    void clear()
    {
        m_number.kind = Number::None;
        m_node = nullptr;
    }

    // Empty when the value is no number.
    Number number() const { return m_number; }

    NodeKind kind() const { return m_number ? NodeKind(m_number.kind) : m_node ? m_node->kind() : NodeKind::Null; }

    AbsNode* nodeIfAny() const { return m_node.get(); }

    AbsNode* node()
    {
        if (!m_node) [[unlikely]]
            m_node = m_number ? m_number.box() : NullNode::self;
        return m_node.get();
    }

    // Gives the value away; what the slot holds afterwards is not to be read.
    Value take()
    {
        node();
        return std::move(m_node);
    }

    void trace(Tracer& tracer) { tracer(m_node); }

private:
    Number m_number; // also of a number that has its node
    Value m_node;
};

} // namespace zun
