// The classes that scripts reach through sys.java. Each is a fixed table of members; nothing is looked up in the
// program itself. A method is a row that names a C++ function, whose parameters say which arguments it takes:
//
//     {"getName", &ZunTimer::getName},
#pragma once

#include "java/HostVal.h"
#include "misc/Errors.h"

#include <functional>
#include <span>

namespace zun {

class HostObject;

using HostArgs = std::span<const HostVal>;

class HostMethod {
public:
    // A plain function is a static method, and the one named "new" is the constructor.
    template <class Result, class... Params>
    HostMethod(const char* name, Result (*function)(Params...))
        : m_name(name), m_static(true),
          m_body([=](HostObject*, HostArgs args) { return applyTo<Params...>(args, function); })
    {}

    template <class Result, class Object, class... Params>
    HostMethod(const char* name, Result (Object::*method)(Params...))
        : m_name(name), m_body(ofObject<Object, Params...>(method))
    {}

    template <class Result, class Object, class... Params>
    HostMethod(const char* name, Result (Object::*method)(Params...) const)
        : m_name(name), m_body(ofObject<Object, Params...>(method))
    {}

    const QString& name() const { return m_name; }
    bool isStatic() const { return m_static; }

    // The receiver is an object of the method's class, or null for a static method. Arguments that do not fit raise
    // the same error as a name that does not exist.
    HostVal apply(HostObject* receiver, HostArgs args) const;

    static Error undefined(const QString& name) { return Error("undefined method: " + name + "()"); }

private:
    using Body = std::function<std::optional<HostVal>(HostObject*, HostArgs)>;

    template <class Object, class... Params>
    static Body ofObject(auto method)
    {
        return [=](HostObject* receiver, HostArgs args) {
            return applyTo<Params...>(args, std::bind_front(method, static_cast<Object*>(receiver)));
        };
    }

    template <class... Params>
    static std::optional<HostVal> applyTo(HostArgs args, const auto& function)
    {
        if (args.size() != sizeof...(Params))
            return std::nullopt;
        [[maybe_unused]] auto next = args.begin();
        const std::tuple converted{function, FromHost<std::decay_t<Params>>::convert(*next++)...};
        return std::apply([](const auto&... parts) { return callIfAllFit(parts...); }, converted);
    }

    static std::optional<HostVal> callIfAllFit(const auto& function, const auto&... args)
    {
        if (!(args.has_value() && ...))
            return std::nullopt;
        if constexpr (std::is_void_v<decltype(function(*args...))>) {
            function(*args...);
            return HostVal();
        } else {
            return toHost(function(*args...));
        }
    }

    QString m_name;
    bool m_static = false;
    Body m_body;
};

struct HostClass {
    // Null when there is no such class.
    static const HostClass* find(const QString& path);

    // An object also answers to the static methods of its class. Null when there is none.
    const HostMethod* findMethod(const QString& name, const HostObject* receiver) const;

    QString path;
    std::vector<HostMethod> methods;
    HostVal (*staticField)(const QString& name) = nullptr; // gives null for a name that it lacks
};

class HostObject : public NativeNode {
public:
    virtual const HostClass& hostClass() const = 0;
    QString hostClassName() const final { return hostClass().path; }
};

// A method that was read as a field, together with its receiver. It is the only function that a script can hand over.
class HostFunction final : public NativeNode {
public:
    HostFunction(const HostMethod& method, Ref<HostObject> receiver) : m_method(method), m_receiver(std::move(receiver))
    {
        track();
    }

    void call() const { m_method.apply(m_receiver.get(), {}); }

    QString hostClassName() const override { return "Function"; }
    bool equals(const AbsNode& other) const override;
    void trace(Tracer& tracer) override { tracer(m_receiver); }

private:
    const HostMethod& m_method;
    Ref<HostObject> m_receiver;
};

} // namespace zun
