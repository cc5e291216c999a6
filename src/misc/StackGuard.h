// Turns a native stack overflow into an ordinary error. Whatever recurses as deep as a script or a reply wants
// (calls, parsing, analysis of nested literals, printing, comparing) calls check() once a level.
//
// Evaluating a syntax tree needs no check between calls: the parser refuses a tree deeper than MAX_TREE_DEPTH, and the
// guard keeps enough stack in reserve for one such tree.
#pragma once

#include "parse/Location.h"

#include <cstdint>

namespace zun {

class StackGuard {
public:
    static constexpr int MAX_TREE_DEPTH = 4000;

    // Enlarges the main thread's stack where the system allows it, and measures it.
    static void install();

    static bool isLow() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < s_limit; }

    static void check()
    {
        if (isLow()) [[unlikely]]
            overflow({});
    }

    // Throws a ZunThrow, which unwinds whether or not errors may be shown.
    [[noreturn]] static void overflow(Location location);

private:
    static inline uintptr_t s_limit = 0;
};

} // namespace zun
