/*
 * Passes property access and HTML output on to another tag once `ref` has been set. setRef()
 * evaluates the value, checks that it is a tag, and links a target without a parent under the one
 * that setLogicalParent() noted. doProp() and toHtml() then go through m_ref.
 */
#include "gui/tags/base/GuiIndirect.h"

namespace zun {

// A component's properties are listed for analysis only: doProp() never lets the table serve them.
const PropTable& GuiIndirect::props()
{
    static const auto table = extend<GuiIndirect>(
        GuiComp::props(), {{Globals::REF, Kind::Native, &GuiIndirect::m_ref, &GuiIndirect::setRef}});
    return table;
}

Value GuiIndirect::doProp(Env& env, Location location, const QString& name, AbsNode* value)
{
    StackGuard::check(); // two of them can refer to each other
    // The local Ref keeps the target alive during the call, even if that call changes `ref`.
    if (const Ref<GuiAbsComp> target = m_ref; target && name != Globals::REF)
        return target->doProp(env, location, name, value);
    if (name == Globals::REF || GuiAbsComp::props().find(name))
        return GuiAbsComp::doProp(env, location, name, value);
    return doUnknownProp(location, name, value);
}

void GuiIndirect::toHtml(StrBuffer& buffer, int indent)
{
    StackGuard::check();
    if (const Ref<GuiAbsComp> target = m_ref)
        target->toHtml(buffer, indent);
}

void GuiIndirect::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_ref, m_parent);
}

void GuiIndirect::setLogicalParent(GuiAbsComp* parent)
{
    m_parent = parent ? parent->as<GuiComp>() : nullptr;
}

void GuiIndirect::setRef(const PropWrite& write)
{
    const Value result = evalDelayedExpr(write.location, &write.value);
    auto* target = result->as<GuiAbsComp>();
    if (!target) {
        write.env.error(write.location, "gui component expected: ", result.get());
        return;
    }
    auto* orphan = target->as<GuiComp>();
    // A target that already has a parent keeps it. When the link is refused, the return comes
    // before m_ref is assigned, so the earlier target stays in force.
    if (orphan && !orphan->getParent() && m_parent) {
        if (!orphan->mayLinkTo(write.location, *m_parent))
            return;
        orphan->setParent(m_parent.get());
    }
    m_ref = target;
}

} // namespace zun
