// The slots of a class's objects. Their order is the order of the values in a message, so the server relies on it:
// the inherited slots, the class's own in source order, and then the deferred ones. Those belong to the members of
// mutual classes, and each inheriting class numbers them anew, base by base and by name.

#include "parse/node/decl/ClassWalk.h"
#include "parse/node/decl/GuiDefNode.h"
#include "run/Env.h"

namespace zun {
namespace {

// The member and the GUI definitions nested in it, as far as they own a slot.
std::vector<FieldLike*> slotOwnersIn(MemberNode& member)
{
    std::vector<FieldLike*> owners;
    if (auto* definition = member.as<GuiDefNode>())
        std::ranges::copy(definition->withAllParts(), std::back_inserter(owners));
    else if (auto* field = member.as<FieldLike>())
        owners.push_back(field);
    std::erase_if(owners, [](const FieldLike* owner) { return !owner->isAllocableField(); });
    return owners;
}

bool isPart(const FieldLike& member)
{
    const auto* definition = member.as<GuiDefNode>();
    return definition && definition->getParent();
}

} // namespace

void ClassNode::inheritSlots()
{
    // Only one base may bring regular slots. Where that has been reported, a shared ancestor still counts once, so
    // that faulty declarations cannot double the count line by line.
    for (const ClassNode* base : withAllBases(Order::BasesFirst))
        m_basesFieldCount += base == this ? 0 : base->m_classFieldCount;
    for (const ClassNode* base : resolvedBases())
        m_basesFieldCount = std::max(m_basesFieldCount, base->getTotalFieldCount(false));

    for (const ClassNode* base : resolvedBases()) {
        for (const auto& [key, slot] : base->m_deferred)
            addDeferred(*slot.field);
    }
}

void ClassNode::allotSlots(FieldLike& member)
{
    for (FieldLike* owner : slotOwnersIn(member))
        owner->isDeferred() ? addDeferred(*owner) : owner->shiftOrd(m_basesFieldCount);
}

void ClassNode::addDeferred(FieldLike& field)
{
    m_deferred.try_emplace({field.kind(), field.getId()}, &field, getTotalFieldCount());
}

void ClassNode::populateFieldOrdMap()
{
    for (const ClassNode* base : resolvedBases()) {
        const auto regular = std::min<size_t>(base->getTotalFieldCount(false), base->m_fieldsByOrd.size());
        if (regular > m_fieldsByOrd.size())
            m_fieldsByOrd.assign(base->m_fieldsByOrd.begin(), base->m_fieldsByOrd.begin() + regular);
    }
    m_fieldsByOrd.resize(getTotalFieldCount());
    for (MemberNode* member : m_members) {
        for (FieldLike* owner : slotOwnersIn(*member)) {
            if (static_cast<size_t>(owner->getOrd()) < m_fieldsByOrd.size())
                m_fieldsByOrd[owner->getOrd()] = owner;
        }
    }
    for (const auto& [key, slot] : m_deferred)
        m_fieldsByOrd[slot.ord] = slot.field;
}

FieldLike* ClassNode::getFieldByOrd(int ord) const
{
    return static_cast<size_t>(ord) < m_fieldsByOrd.size() ? m_fieldsByOrd[ord] : nullptr;
}

int ClassNode::getDeferredOrd(Env& env, Location location, const FieldLike& field) const
{
    if (const auto known = m_deferredOrds.constFind(&field); known != m_deferredOrds.cend())
        return *known;
    const auto slot = m_deferred.find({field.kind(), field.getId()});
    if (slot != m_deferred.end())
        return m_deferredOrds[&field] = slot->second.ord;
    env.error(location, "no such deferred field : " + getName() + '.' + field.getId());
    return FieldLike::NO_SLOT;
}

std::vector<FieldLike*> ClassNode::getFieldsAsPrinted() const
{
    std::vector<FieldLike*> fields;
    const auto add = [&](MemberNode& member) { std::ranges::copy(slotOwnersIn(member), std::back_inserter(fields)); };
    for (const ClassNode* klass : withAllBases(Order::BasesFirst)) {
        for (MemberNode* member : klass->m_members) {
            if (!member->isDeferred())
                add(*member);
        }
    }
    for (const auto& [key, slot] : m_deferred) {
        if (!isPart(*slot.field))
            add(*slot.field);
    }
    return fields;
}

} // namespace zun
