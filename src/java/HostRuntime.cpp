/*
 * Gives scripts one shared runtime object whose memory figures come from the process's own entry
 * in /proc.
 */
#include "java/HostRuntime.h"

#include <fstream>
#include <limits>

#include <unistd.h>

namespace zun {

const HostClass& HostRuntime::staticClass()
{
    // The total and the maximum are the same figure.
    static const HostClass table{
        "java.lang.Runtime",
        {
            {"getRuntime", getRuntime},
            {"totalMemory", &HostRuntime::totalMemory},
            {"maxMemory", &HostRuntime::totalMemory},
            {"freeMemory", &HostRuntime::freeMemory},
            {"gc", &HostRuntime::gc},
        },
    };
    return table;
}

Ref<HostRuntime> HostRuntime::getRuntime()
{
    static Immortal<Ref<HostRuntime>> shared(make<HostRuntime>());
    return *shared;
}

int HostRuntime::totalMemory() const
{
    qint64 mappedPages = 0;
    qint64 residentPages = 0;
    // The second number counts resident pages: 2000 pages of 4096 bytes make 8192000. If the file
    // cannot be read, the result is 0.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return static_cast<int>(std::min<qint64>(residentPages * sysconf(_SC_PAGESIZE), std::numeric_limits<int>::max()));
}

} // namespace zun
