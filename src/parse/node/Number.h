// A number without a node. It is returned in registers, so that arithmetic allocates nothing until a result is kept.
#pragma once

#include "misc/Ref.h"

#include <cstdint>

namespace zun {

class AbsNode;

struct Number {
    // The first three are numbered like their NodeKinds. A whole word, since a padded byte is slow to copy.
    enum Kind : uint64_t { Int, Real, Char, None };

    double value = 0;
    Kind kind = None;

    explicit operator bool() const { return kind != None; }
    bool isWhole() const { return kind == Int || kind == Char; }

    // A new node, or the shared one of a small int or char.
    Ref<AbsNode> box() const;
};

} // namespace zun
