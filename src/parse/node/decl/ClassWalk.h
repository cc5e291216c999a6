// What the files of ClassNode share for walking over bases.
#pragma once

#include "misc/StackGuard.h"
#include "parse/node/decl/ClassNode.h"

#include <ranges>

namespace zun {

// Lets one walk enter each class once. It marks the classes themselves, so it allocates nothing; but no other
// walk may start while it is under way.
class ClassNode::Walk {
public:
    bool enter(const ClassNode& klass) const
    {
        StackGuard::check();
        return std::exchange(klass.m_lastWalk, m_number) != m_number;
    }

private:
    static inline uint64_t s_count = 0;

    uint64_t m_number = ++s_count;
};

// A view: preparing the class replaces what it looks at.
inline auto ClassNode::resolvedBases() const
{
    return m_bases | std::views::transform([](const Ref<NamedTypeNode>& base) { return base->getResolvedTo(); })
           | std::views::filter([](const ClassNode* base) { return base != nullptr; });
}

} // namespace zun
