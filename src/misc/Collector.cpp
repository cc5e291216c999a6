// The collector, and the part of Counted that deals with it.

#include "misc/Collector.h"

#include "misc/ScopedValue.h"

#include <algorithm>
#include <vector>

namespace zun {
namespace {

constinit Immortal<std::vector<Counted*>> holders;
constinit Immortal<std::vector<const Counted*>> pinned;

// Freeing nests as deep as the data. Beyond this depth objects wait for the outermost release to free them in a loop.
constexpr int MAX_FREEING_DEPTH = 64;
int freeingDepth = 0;
constinit Immortal<std::vector<const Counted*>> waitingToBeFreed;

template <class Visit>
class TracerOf final : public Tracer {
public:
    explicit TracerOf(Visit visit) : m_visit(visit) {}

private:
    bool visit(Counted& target) override { return m_visit(target); }

    Visit m_visit;
};

} // namespace

void Counted::pin() const
{
    pinned->push_back(this);
    retain();
}

void Counted::track()
{
    if (!m_holderNumber)
        Collector::add(*this);
}

void Counted::untrack() const noexcept
{
    Collector::remove(*this);
}

void Counted::destroy() const noexcept
{
    if (m_holderNumber)
        destroyHolder();
    else
        delete this;
}

// Only holders can form a long chain.
[[gnu::noinline]] void Counted::destroyHolder() const noexcept
{
    untrack();
    if (freeingDepth == MAX_FREEING_DEPTH) [[unlikely]]
        return waitingToBeFreed->push_back(this);

    ++freeingDepth;
    delete this;
    while (freeingDepth == 1 && !waitingToBeFreed->empty()) {
        const Counted* next = waitingToBeFreed->back();
        waitingToBeFreed->pop_back();
        delete next;
    }
    --freeingDepth;
}

void Collector::add(Counted& holder)
{
    holders->push_back(&holder);
    holder.m_holderNumber = static_cast<uint32_t>(++s_holderCount);
}

void Collector::remove(const Counted& holder) noexcept
{
    Counted* last = holders->back();
    (*holders)[holder.m_holderNumber - 1] = last;
    last->m_holderNumber = holder.m_holderNumber;
    holder.m_holderNumber = 0;
    holders->pop_back();
    --s_holderCount;
}

class Collector::Pass {
public:
    Pass() : m_outsideRefs(holders->size() + 1) {}

    std::vector<Ref<Counted>> findGarbage()
    {
        countOutsideRefs();
        spreadFromRoots();
        std::vector<Ref<Counted>> garbage;
        for (Counted* holder : *holders) {
            if (outsideRefs(*holder) == 0)
                garbage.emplace_back(holder);
        }
        return garbage;
    }

    // The caller's Refs keep every holder, and with that every holder number, in place meanwhile.
    void breakCycles(const std::vector<Ref<Counted>>& garbage)
    {
        TracerOf sever([this](Counted& target) { return target.m_holderNumber && outsideRefs(target) == 0; });
        for (const Ref<Counted>& holder : garbage)
            holder->trace(sever);
    }

private:
    // Entry 0 absorbs the references to what is no holder.
    uint32_t& outsideRefs(const Counted& object) { return m_outsideRefs[object.m_holderNumber]; }

    // A holder without references is still under construction: it is a root, and not fit to be traced.
    static void traceIfBuilt(Counted& holder, Tracer& tracer)
    {
        if (holder.m_refs)
            holder.trace(tracer);
    }

    void countOutsideRefs()
    {
        TracerOf subtract([this](Counted& target) {
            --outsideRefs(target);
            return false;
        });
        for (Counted* holder : *holders) {
            outsideRefs(*holder) += std::max(holder->m_refs, 1u);
            traceIfBuilt(*holder, subtract);
        }
    }

    void spreadFromRoots()
    {
        std::vector<Counted*> reached;
        std::ranges::copy_if(*holders, std::back_inserter(reached), [this](Counted* h) { return outsideRefs(*h); });
        TracerOf reach([&](Counted& target) {
            if (target.m_holderNumber && outsideRefs(target) == 0) {
                outsideRefs(target) = 1;
                reached.push_back(&target);
            }
            return false;
        });
        while (!reached.empty()) {
            Counted* holder = reached.back();
            reached.pop_back();
            traceIfBuilt(*holder, reach);
        }
    }

    std::vector<uint32_t> m_outsideRefs;
};

void Collector::collect()
{
    static bool running = false;
    if (running || freeingDepth > 0)
        return;
    ScopedValue busy(running, true);
    {
        Pass pass;
        pass.breakCycles(pass.findGarbage());
    }
    s_nextCollection = std::max(FIRST_COLLECTION, 2 * s_holderCount);
}

} // namespace zun
