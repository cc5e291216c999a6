/*
 * Builds the method table and the initial value of a holder for a single script value.
 */
#include "java/ZunThreadLocal.h"

namespace zun {

// The first value passes through set(), so a host text or number given here leaves null, just as
// it would later.
ZunThreadLocal::ZunThreadLocal(const HostVal& value)
{
    set(value);
    track();
}

const HostClass& ZunThreadLocal::staticClass()
{
    static const HostClass table{
        "zun.misc.ZunThreadLocal",
        {
            {"new", +[](const HostVal& value) { return make<ZunThreadLocal>(value); }},
            {"get", &ZunThreadLocal::get},
            {"set", &ZunThreadLocal::set},
            {"remove", &ZunThreadLocal::remove},
        },
    };
    return table;
}

} // namespace zun
