#include "misc/StackGuard.h"

#include "misc/Errors.h"

#include <algorithm>

#include <sys/resource.h>

namespace zun {

void StackGuard::install()
{
    if (s_limit)
        return;

    // The main stack grows on demand up to the limit in force, so raising the limit is all it takes.
    constexpr rlim_t WANTED = 48 << 20;
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    const rlimit larger{std::min(WANTED, stack.rlim_max), stack.rlim_max};
    if (stack.rlim_cur < larger.rlim_cur && setrlimit(RLIMIT_STACK, &larger) == 0)
        stack = larger;

    const rlim_t usable = std::min(WANTED, stack.rlim_cur) / 4 * 3;
    s_limit = reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - usable;
}

void StackGuard::overflow(Location location)
{
    throw ZunThrow(location, "stack overflow");
}

} // namespace zun
