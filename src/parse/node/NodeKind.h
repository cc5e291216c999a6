// The tag behind AbsNode::as<T>(). Values, types and a few hot declarations have a kind of their own, so that asking
// for them is one comparison; every other class is found by dynamic_cast.
#pragma once

#include <cstdint>

namespace zun {

// A class and its subclasses are neighbours.
enum class NodeKind : uint8_t {
    Int,
    Real,
    Char,
    Null,
    True,
    False,
    Void,
    Sym,
    Date,
    Str,
    DelayedStr,
    Pair,
    Vector,
    Map,
    Bin,
    Stream,
    InternalNative,
    Native,
    Component,
    ActualObj,
    LiteralObj,
    ProxyObj,
    Type,
    VectorType,
    MapType,
    NamedType,
    Class,
    Field,
    GuiDef,
    Method,
    Id,
    Var,
    Other,
};

// A class states its kinds as `static constexpr Kinds<Class> kinds{first, last}`. The template argument keeps a
// subclass from being taken for its base.
template <class T>
struct Kinds {
    NodeKind first;
    NodeKind last = first;

    constexpr bool contains(NodeKind kind) const { return first <= kind && kind <= last; }
};

} // namespace zun
