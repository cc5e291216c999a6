// What a built-in function receives: its arguments, as they were evaluated, and the way to the environment.
//
// A built-in call has a stack frame of its own, but only what is handed the environment can see a frame. So the frame
// is pushed when the function first asks for env(), and a function that just computes never pays for one.
#pragma once

#include "parse/node/value/Values.h"
#include "run/Callback.h"
#include "run/Env.h"
#include "run/sys/SysMember.h"

#include <forward_list>
#include <span>

namespace zun {

class SysCall {
public:
    SysCall(Env& env, MethodCall& node, const SysFun& fun, std::span<const Value> args)
        : m_env(env), m_node(node), m_fun(fun), m_args(args)
    {}

    // Context

    Env& env()
    {
        if (!m_frame)
            pushFrame();
        return m_env;
    }

    // The environment with the caller's frame on top, until env() is asked for again.
    Env& callersEnv()
    {
        m_frame.reset();
        return m_env;
    }

    Location location() const { return &m_node; }

    // Arguments. Positions count from 0. The call has been checked to hold every parameter that has no default.

    int count() const { return static_cast<int>(m_args.size()); }
    std::span<const Value> args() const { return m_args; }

    // The written argument, else the parameter's default, else the null value.
    const Value& operator[](int position) const
    {
        return position < count() ? m_args[position] : m_fun.defaultAt(position);
    }

    // Written, or defaulted, to something other than null.
    bool has(int position) const { return !(*this)[position]->isNull(); }

    // Only the true value is true.
    bool flag(int position) const { return (*this)[position]->isTrue(); }

    // Any value's plain text: null gives "null", and a symbol keeps its "$".
    const QString& text(int position) const
    {
        const AbsNode& value = *(*this)[position];
        const auto* string = value.as<StrNode>();
        return string ? string->getValue() : keepTextOf(value);
    }

    // Nothing for null.
    std::optional<QString> optionalText(int position) const
    {
        return has(position) ? std::optional(text(position)) : std::nullopt;
    }

    // What has no number is reported and counts as 0. Inside a `try` the report ends the function, as error() does.
    int integer(int position)
    {
        const AbsNode& value = *(*this)[position];
        const auto* number = value.as<NumberNode>();
        return number ? toInt32(number->getValue()) : integerOf(value);
    }

    double real(int position)
    {
        const AbsNode& value = *(*this)[position];
        const auto* number = value.as<NumberNode>();
        return number ? number->getValue() : realOf(value);
    }

    // A value of another kind, null included, is reported ("vector expected: ...") and the call gives null.
    VectorNode& vector(int position) { return checked(position, &Env::checkVector); }
    MapNode& map(int position) { return checked(position, &Env::checkMap); }
    SymNode& symbol(int position) { return checked(position, &Env::checkSym); }
    ZunStream& stream(int position) { return env().checkStream(location(), *(*this)[position]); }

    // The same, but null gives a null pointer.
    VectorNode* optionalVector(int position) { return has(position) ? &vector(position) : nullptr; }
    MapNode* optionalMap(int position) { return has(position) ? &map(position) : nullptr; }
    ZunStream* optionalStream(int position) { return has(position) ? &stream(position) : nullptr; }

    // The method that the symbol at `position` names, of the caller's object or, in static code, of its class. The
    // elements of the list at `extraArgsPosition` follow its own arguments. Nothing for null.
    std::optional<Callback> callback(int position, std::optional<int> extraArgsPosition = {});

    // Errors

    // Appends the node's printed form to the message. Gives the void value, or throws; inside a `try` the function
    // ends at its report, thrown from here, one frame nearer the call that catches it.
    Value error(const QString& message, const AbsNode* node = nullptr)
    {
        if (m_env.refusesReports()) [[unlikely]]
            throw m_env.refusal(location(), message, node);
        return env().error(location(), message, node);
    }

    // Reports the error; the call gives null.
    [[noreturn]] void abandon(const QString& message) { env().abandon(location(), message); }

private:
    void pushFrame();

    // For an argument of another class. These are out of line, so that the usual case is a few instructions.
    const QString& keepTextOf(const AbsNode& value) const;
    int integerOf(const AbsNode& value);
    double realOf(const AbsNode& value);

    template <class T>
    T& checked(int position, T& (Env::*check)(Location, AbsNode&))
    {
        AbsNode& value = *(*this)[position];
        T* wanted = value.as<T>();
        return wanted ? *wanted : (env().*check)(location(), value);
    }

    Env& m_env;
    MethodCall& m_node;
    const SysFun& m_fun;
    std::span<const Value> m_args;
    std::optional<FrameScope> m_frame;
    mutable std::forward_list<QString> m_texts; // of the arguments that are no strings
};

} // namespace zun
