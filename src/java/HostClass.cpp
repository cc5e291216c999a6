/*
 * Finds host classes by path and their methods by name, and runs a method on converted arguments.
 * The tables are static and stay in place, so pointers to classes and methods remain valid.
 */
#include "java/HostClass.h"

#include "java/HostEnv.h"
#include "java/HostGlobals.h"
#include "java/HostHelpers.h"
#include "java/HostRuntime.h"
#include "java/ZunThreadLocal.h"
#include "java/ZunTimer.h"

namespace zun {

HostVal HostMethod::apply(HostObject* receiver, HostArgs args) const
{
    // An empty result means that the number or kind of the arguments did not fit; a void method
    // yields a filled result that holds null.
    if (auto result = m_body(receiver, args))
        return *result;
    throw undefined(m_name);
}

const HostClass* HostClass::find(const QString& path)
{
    // These are functions, so a table is built when a search first reaches it.
    static constexpr const HostClass& (*CLASSES[])() = {
        globalsClass,
        cookieUtilClass,
        ioUtilClass,
        utilClass,
        HostEnv::staticClass,
        HostRuntime::staticClass,
        ZunTimer::staticClass,
        ZunTimerTask::staticClass,
        ZunThreadLocal::staticClass,
    };
    for (const auto table : CLASSES) {
        if (table().path == path)
            return &table();
    }
    return nullptr;
}

const HostMethod* HostClass::findMethod(const QString& name, const HostObject* receiver) const
{
    // The first row with the name wins, whatever its parameters.
    const auto method = std::ranges::find(methods, name, &HostMethod::name);
    return method != methods.end() && (receiver || method->isStatic()) ? &*method : nullptr;
}

bool HostFunction::equals(const AbsNode& other) const
{
    const auto* function = other.as<HostFunction>();
    return function && &function->m_method == &m_method && function->m_receiver == m_receiver;
}

} // namespace zun
