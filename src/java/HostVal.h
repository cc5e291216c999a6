// Values on the host's side of the reflection bridge, and how they become C++ arguments and come from C++ results.
#pragma once

#include "misc/Collector.h"
#include "parse/node/value/Values.h"

#include <optional>

namespace zun {

// A host number, text, flag or object travels as the script value that stands for it. `isNode` tells such a stand-in
// from a script value that is passed as itself, which is a difference that scripts can see.
struct HostVal {
    Value value = NullNode::self;
    bool isNode = false;
};

// Nothing when the value is not of the parameter's kind. Only an optional parameter takes null.
template <class T>
struct FromHost;

template <>
struct FromHost<HostVal> {
    static std::optional<HostVal> convert(const HostVal& argument) { return argument; }
};

template <>
struct FromHost<QString> {
    static std::optional<QString> convert(const HostVal& argument)
    {
        const AbsNode& value = *argument.value;
        return value.is<StrNode>() || value.is<SymNode>() ? std::optional(value.toString()) : std::nullopt;
    }
};

template <std::integral Integer>
struct FromHost<Integer> {
    static std::optional<Integer> convert(const HostVal& argument)
    {
        const AbsNode& value = *argument.value;
        return value.isNumLike() ? std::optional(static_cast<Integer>(toInt32(value.asNum()))) : std::nullopt;
    }
};

template <>
struct FromHost<bool> {
    static std::optional<bool> convert(const HostVal& argument)
    {
        return argument.value->is<BoolNode>() ? std::optional(argument.value->isTrue()) : std::nullopt;
    }
};

template <class Object>
struct FromHost<Ref<Object>> {
    static std::optional<Ref<Object>> convert(const HostVal& argument)
    {
        Object* object = argument.value->as<Object>();
        return object ? std::optional(Ref(object)) : std::nullopt;
    }
};

template <class T>
struct FromHost<std::optional<T>> {
    static std::optional<std::optional<T>> convert(const HostVal& argument)
    {
        auto converted = FromHost<T>::convert(argument);
        return converted || argument.value->isNull() ? std::make_optional(std::move(converted)) : std::nullopt;
    }
};

inline HostVal toHost(const QString& text)
{
    return {make<StrNode>(text)};
}

inline HostVal toHost(const std::optional<QString>& text)
{
    return text ? toHost(*text) : HostVal();
}

// A whole number of 32 bits becomes an int, and any other a real.
template <class Number>
requires std::is_arithmetic_v<Number> HostVal toHost(Number number)
{
    if constexpr (std::same_as<Number, bool>)
        return {AbsNode::asTrueFalse(number)};
    const auto real = static_cast<double>(number);
    return {real == toInt32(real) ? Value(IntNode::create(real)) : make<RealNode>(real)};
}

template <class Node>
HostVal toHost(const Ref<Node>& node)
{
    return node ? HostVal{node, !node->template is<NativeNode>()} : HostVal();
}

} // namespace zun
