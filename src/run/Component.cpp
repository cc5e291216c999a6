#include "run/Component.h"

#include "parse/node/decl/GuiDefNode.h"
#include "run/Env.h"
#include "run/obj/ClassObj.h"

namespace zun {

Component::Component() : NativeNode({}, NodeKind::Component)
{
    track();
}

ClassObj* Component::getDis() const
{
    return m_dis.get();
}

AbsNode& Component::disOrClass() const
{
    if (m_dis)
        return *m_dis;
    return *m_def->getKlass();
}

std::vector<NamedValue> Component::printedProperties() const
{
    return m_def->getTag().getProps();
}

void Component::trace(Tracer& tracer)
{
    tracer(m_dis);
}

void Component::storeInOwner(Env& env)
{
    if (m_isCopy || !m_def->isAllocableField())
        return;
    if (ClassObj* owner = env.validateObj(this, getDis()))
        owner->setObjField(env, this, *m_def, this);
}

void Component::parkProperty(const QString& name)
{
    if (ParkedProperties* parked = ParkedProperties::s_innermost)
        parked->m_entries.push_back({this, name});
}

void ParkedProperties::retry(Env& env)
{
    // What is parked meanwhile gets no further try.
    for (const auto& [component, name] : std::exchange(m_entries, {})) {
        const GuiDefNode& own = component->getDef();
        const GuiDefNode& holder = own.getPlate() && !own.getTag().hasProp(name) ? *own.getPlate() : own;
        component->doProp(env, &own, name, holder.getTag().evalProp(env, name).get());
    }
}

} // namespace zun
