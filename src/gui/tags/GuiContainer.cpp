#include "gui/tags/GuiContainer.h"

#include "gui/layout/BorderLayout.h"
#include "gui/layout/CardLayout.h"
#include "gui/layout/FlowLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/tags/base/GuiLay.h"
#include "gui/tags/layout/GuiLayout.h"
#include "parse/node/type/CollectionTypes.h"
#include "run/Records.h"

namespace zun {

namespace {

template <class Manager>
bool manages(const GuiLayout* layout)
{
    return layout && dynamic_cast<const Manager*>(layout->getLayout().get());
}

} // namespace

const PropTable& GuiContainer::props()
{
    // clang-format off
    static const auto table = extend<GuiContainer>(GuiComp::props(), {
        {Globals::REPORT, Kind::Boolean, &GuiContainer::m_report},
        {Globals::INDEXED, Kind::Boolean, &GuiContainer::m_indexed},
    });
    // clang-format on
    return table;
}

std::vector<Ref<GuiComp>> GuiContainer::members() const
{
    StackGuard::check(); // every walk down the tree passes here
    std::vector<Ref<GuiComp>> copy;
    copy.reserve(m_members.size());
    for (int i = 0; i < countMembers(); ++i)
        copy.emplace_back(getMember(i));
    return copy;
}

GuiComp* GuiContainer::getMember(int index) const
{
    return index >= 0 && index < countMembers() ? static_cast<GuiComp*>(m_members[index].get()) : nullptr;
}

int GuiContainer::indexOfMem(const GuiComp& member) const
{
    return m_positions.value(&member, -1);
}

GuiComp* GuiContainer::findComp(const QWidget* widget) const
{
    QSet<const GuiContainer*> searched;
    return findInside([widget](const GuiComp& member) { return member.getComp() == widget; }, searched);
}

GuiComp* GuiContainer::findCompWithConstraint(BorderSide side) const
{
    for (const Ref<GuiComp>& member : members()) {
        const auto* container = member->as<GuiContainer>();
        const auto* placed = std::get_if<BorderSide>(&member->getWhere());
        const bool unplaced = std::holds_alternative<std::monostate>(member->getWhere());
        if ((!container || container->m_report) && (placed ? *placed == side : unplaced && side == BorderSide::Center))
            return member.get();
    }
    return nullptr;
}

ManagedLayout& GuiContainer::getManagedLayout() const
{
    ManagedLayout* layout = ManagedLayout::of(getCont());
    return layout ? *layout : *new ManagedLayout(getCont(), std::make_shared<FlowLayout>());
}

GuiLayout* GuiContainer::getLayout() const
{
    return m_layout.get();
}

std::optional<BorderSide> GuiContainer::sideOfLay(const PropWrite& write) const
{
    write.error(LAY_NEEDS_PANEL);
    return std::nullopt;
}

void GuiContainer::maintainDown(bool force)
{
    GuiComp::maintainDown(force);
    if (!force && !showsMembers())
        return;
    // A pass that comes by again, on another way, goes down only if it has changed the container since.
    const Descent descent{s_pass, enablesMembers() && (!peer() || peer()->isEnabled()), showsMembers()};
    if (std::exchange(m_lastDescent, descent) == descent)
        return;
    for (const Ref<GuiComp>& member : members())
        member->maintainDown(force);
}

bool GuiContainer::bind(Location location, const Value& record)
{
    const Value key = getKey();
    if (key && key->isNull())
        return false;
    const Value own = key ? checkIndexedBind(Util::getKeyVal(env(), location, *record, *key)) : record;
    bindMembers(location, own);
    fireEvent(Globals::BIND);
    afterBind();
    return true;
}

bool GuiContainer::save(Location location, const Value& record)
{
    if (getKey() && getKey()->isNull())
        return false;
    fireEvent(Globals::SAVE);
    const Value own = getKey() ? recordToSaveInto(location, record) : record;
    if (own && !own->isNull())
        saveMembers(location, own);
    return true;
}

TypeNode* GuiContainer::getValueType() const
{
    TypeNode* type = GuiComp::getValueType();
    return type ? type : MapTypeNode::defaultType();
}

void GuiContainer::toHtml(StrBuffer& buffer, int indent)
{
    if (m_members.empty() || !m_report)
        return;
    if (const Ref<GuiLayout> layout = m_layout)
        layout->toHtmlLayout(buffer, indent, *this);
    else
        toHtmlFlow(buffer, indent);
}

void GuiContainer::toHtmlFlow(StrBuffer& buffer, int indent) const
{
    htmlIndent(buffer, indent);
    const char* separator = "";
    for (const Ref<GuiComp>& member : members()) {
        buffer.append(std::exchange(separator, "&nbsp;"));
        member->toHtml(buffer, 0);
    }
}

void GuiContainer::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    tracer(m_members, m_layout, m_indexedTo);
}

void GuiContainer::setLayout(GuiLayout& layout)
{
    m_layout = &layout;
    layout.installOn(getManagedLayout());
}

void GuiContainer::addConstrained(Location location, GuiComp& member, const Constraint& constraint)
{
    if (!member.mayLinkTo(location, *this))
        return;
    if (manages<CardLayout>(getLayout())) {
        addCard(member);
    } else {
        getManagedLayout().add(*member.getComp(), constraint);
        if (!std::holds_alternative<std::monostate>(constraint))
            member.setWhere(constraint);
    }
    // Moving a widget on the screen resizes others, and their event methods may have rearranged anything.
    if (!member.getComp()->testAttribute(Qt::WA_WState_Created) || member.mayLinkTo(location, *this))
        addMem(member);
}

void GuiContainer::remove(GuiComp& member)
{
    const Ref<GuiComp> held(&member);
    checkIndexedRemove(member);
    removeMem(member);
    // The `remove` event may have added it again.
    if (indexOfMem(member) >= 0)
        return;
    takeWidgetOf(member);
    if (m_layout)
        m_layout->memberRemoved(*this, member);
}

bool GuiContainer::addMem(GuiComp& member)
{
    if (m_positions.contains(&member))
        return false;
    m_positions.insert(&member, countMembers());
    m_members.emplace_back(&member);
    member.setParent(this);
    return true;
}

bool GuiContainer::removeMem(GuiComp& member)
{
    const int index = indexOfMem(member);
    if (index < 0)
        return false;
    const Ref<GuiComp> held(&member);
    m_positions.remove(&member);
    m_members.erase(m_members.begin() + index);
    for (int i = index; i < countMembers(); ++i)
        m_positions[getMember(i)] = i;
    return true;
}

void GuiContainer::takeWidgetOf(const GuiComp& member)
{
    if (member.getComp() && member.getComp()->parentWidget() == &getCont())
        member.peer()->detach();
}

void GuiContainer::doLayoutPart(Location location, bool add, GuiLayout& layout, const QString& containerName)
{
    if (!add) {
        env().error(location, "can't remove " + containerName + " layout");
        return;
    }
    if (m_layout)
        env().error(&layout, containerName + " layout has already been set");
    if (!m_members.empty())
        env().error(&layout, QString("%1 layout must appear before other %1 components").arg(containerName));
    setLayout(layout);
}

bool GuiContainer::doMemberPart(Location location, bool add, AbsNode& part)
{
    const auto* cell = part.as<GuiLay>();
    const Ref<GuiComp> member = cell ? cell->getInner() : allowedCompPart(part);
    if (!member)
        return false;
    if (add)
        addConstrained(location, *member, cell ? cell->getCons() : getWhereComp(*member));
    else
        remove(*member);
    member->doSpecialLayout();
    return true;
}

std::optional<BorderSide> GuiContainer::sideInBorderLayout(const PropWrite& write) const
{
    if (!manages<BorderLayout>(getLayout())) {
        write.error("lay expects a parent panel with border layout");
        return std::nullopt;
    }
    const QString name = write.value.getName();
    const std::optional<BorderSide> side = borderSides().find(name);
    if (!side)
        write.error("invalid border lay value: " + name + " ($center, $north, $south, $east, or $west expected)");
    return side;
}

void GuiContainer::bindMembers(Location location, const Value& record)
{
    if (record->isNull())
        return;
    for (const Ref<GuiComp>& member : members())
        member->bind(location, record);
}

void GuiContainer::saveMembers(Location location, const Value& record)
{
    for (const Ref<GuiComp>& member : members())
        member->save(location, record);
}

bool GuiContainer::holds(const GuiComp& component) const
{
    QSet<const GuiContainer*> searched;
    return &component == this || findInside([&](const GuiComp& member) { return &member == &component; }, searched);
}

GuiComp* GuiContainer::findInside(const std::function<bool(const GuiComp&)>& isWanted,
                                  QSet<const GuiContainer*>& searched) const
{
    for (const Ref<GuiComp>& member : members()) {
        if (isWanted(*member))
            return member.get();
        const auto* container = member->as<GuiContainer>();
        if (!container || searched.contains(container))
            continue;
        searched.insert(container);
        if (GuiComp* found = container->findInside(isWanted, searched))
            return found;
    }
    return nullptr;
}

// A member that is added again keeps its place wherever the layout can make sense of it.
Constraint GuiContainer::getWhereComp(const GuiComp& member) const
{
    const Constraint& where = member.getWhere();
    const bool hasSides = !m_layout || manages<BorderLayout>(getLayout());
    if (std::holds_alternative<std::monostate>(where) || std::holds_alternative<BorderSide>(where) == hasSides)
        return where;
    return BorderSide::Center;
}

void GuiContainer::addCard(GuiComp& member)
{
    auto* card = member.as<GuiContainer>();
    if (!card) {
        env().error(this, "card layout requires all children to be containers");
    } else if (card->getId().isEmpty()) {
        env().error(card, "card layout child must have an identifier");
    } else {
        getManagedLayout().add(*card->getComp(), CardName{card->getId()});
        m_layout->cardAdded(*card);
    }
}

// The container among whose members this one stands for an element of a vector; null when it does not.
GuiContainer* GuiContainer::indexingParent() const
{
    return m_indexed && getParent() ? getParent()->as<GuiContainer>() : nullptr;
}

Value GuiContainer::checkIndexedBind(const Value& value)
{
    auto* vector = value->as<VectorNode>();
    const GuiContainer* parent = indexingParent();
    if (!vector || !parent)
        return value;
    m_indexedTo = vector;
    return vector->get(parent->indexOfMem(*this));
}

// The record under the key, which is made and stored when it is missing. A null pointer when none can be made.
Value GuiContainer::recordToSaveInto(Location location, const Value& record)
{
    const Value key = getKey();
    const Value underKey = Util::getKeyVal(env(), location, *record, *key);
    if (Value own = checkIndexedBind(underKey); !own->isNull())
        return own;
    const Value fresh = Util::createRecord(env(), location, *getValueType());
    if (fresh && indexingParent())
        checkIndexedSave(location, record, underKey, fresh);
    else if (fresh)
        Util::putKeyVal(env(), location, *record, key, fresh);
    return fresh;
}

void GuiContainer::checkIndexedSave(Location location, const Value& record, Value underKey, const Value& fresh)
{
    const Ref<GuiContainer> parent = indexingParent();
    if (underKey->isNull()) {
        underKey = make<VectorNode>(NodeList(), VectorTypeNode::create(location, getValueType()), location);
        Util::putKeyVal(env(), location, *record, getKey(), underKey);
    }
    if (auto* vector = underKey->as<VectorNode>()) {
        m_indexedTo = vector;
        vector->resize(parent->countMembers());
        vector->set(parent->indexOfMem(*this), fresh);
    }
}

// Keeps the vector in step with the sub-forms that remain.
void GuiContainer::checkIndexedRemove(GuiComp& member)
{
    if (const auto* form = member.as<GuiContainer>(); form && form->m_indexedTo)
        form->m_indexedTo->removeAt(indexOfMem(member));
}

} // namespace zun
