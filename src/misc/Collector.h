// Frees cycles of holders by trial deletion: a holder that has more references than the other holders account for is
// a root. A reference that trace() forgets therefore leaks and never dangles.
//
// A cycle is broken by clearing its traced Refs, so a holder's destructor may find any of them null.
#pragma once

#include "misc/Ref.h"

#include <ranges>

namespace zun {

class Tracer {
public:
    // Takes Refs, and containers of Refs.
    template <class... Edges>
    void operator()(Edges&... edges)
    {
        (follow(edges), ...);
    }

protected:
    ~Tracer() = default;

    // Answers whether the reference is to be cleared.
    virtual bool visit(Counted& target) = 0;

private:
    template <class T>
    void follow(Ref<T>& edge)
    {
        if (edge.m_object && visit(*edge.m_object))
            edge = nullptr;
    }

    void follow(std::ranges::range auto& edges)
    {
        for (auto& edge : edges)
            follow(edge);
    }
};

class Collector {
public:
    static void collect();

    // Collects when the number of holders has doubled. Call it only where script code could run as well, since that is
    // where everybody holds a Ref to what they will touch afterwards.
    static void collectIfDue()
    {
        if (s_holderCount >= s_nextCollection) [[unlikely]]
            collect();
    }

    static size_t holderCount() { return s_holderCount; }

private:
    friend class Counted;
    class Pass;

    static constexpr size_t FIRST_COLLECTION = 2000;

    static void add(Counted& holder);
    static void remove(const Counted& holder) noexcept;

    static inline size_t s_holderCount = 0;
    static inline size_t s_nextCollection = FIRST_COLLECTION;
};

} // namespace zun
