// A child expression as its parent holds it.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

class Operand {
public:
    Operand() = default;
    explicit Operand(Ref<AbsNode> node) : m_node(std::move(node)) {}

    AbsNode* get() const { return m_node.get(); }
    AbsNode* operator->() const { return get(); }
    AbsNode& operator*() const { return *m_node; }
    explicit operator bool() const { return bool(m_node); }

private:
    Ref<AbsNode> m_node;
};

} // namespace zun
