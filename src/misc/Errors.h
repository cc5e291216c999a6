// What the runtime throws. Everything derives from std::exception, so one `catch (const std::exception&)` also takes
// what the standard library throws, and messageOf() and textOf() describe either.
#pragma once

#include "misc/Ref.h"
#include "parse/Location.h"

#include <QString>

#include <exception>

namespace zun {

class AbsNode;
class ClassObj;
class Env;

// An internal error: one that is raised rather than reported. A script's `catch (Exception e)` receives it.
class Error : public std::exception {
public:
    explicit Error(QString message = {}) : m_message(std::move(message)) {}

    const QString& getMessage() const { return m_message; }
    const char* what() const noexcept override;

private:
    QString m_message;
    mutable QByteArray m_utf8;
};

QString messageOf(const std::exception& error);

// "Error: " and the message, or "Error" alone.
QString textOf(const std::exception& error);

// The interpreter's own error: a message and where it arose.
class ZunThrow : public Error {
public:
    ZunThrow(Location location, QString message) : Error(std::move(message)), m_location(location) {}

    // Takes over the cause's message and, when no location is given, the cause's location.
    ZunThrow(Location location, const std::exception& cause);

    static ZunThrow warning(Location location, QString message);

    Location getLocation() const { return m_location; }
    bool isWarning() const { return m_warning; }

private:
    Location m_location;
    bool m_warning = false;
};

// Ends an operation whose error has been reported already, such as a failed kind check. The expression or property
// write that began the operation catches it and goes on; nobody reports it again.
class Abandoned final : public ZunThrow {
public:
    using ZunThrow::ZunThrow;
};

// An error reported inside a script's `try`: the report throws it, which stops the host code that reported, and the
// evaluator turns it into the exception on its way where it called that code, or the `try` does.
class Refused final : public ZunThrow {
public:
    using ZunThrow::ZunThrow;
};

// A script exception on its way, as Env holds it while the evaluator passes it on.
struct ThrownException {
    Ref<ClassObj> exception; // null for a run-time error that no `try` has turned into an exception yet
    QString message;         // such an error's
    Location location;
};

// A script exception in host code: where it crosses C++ code that has run a script, and as an error to report.
class ZunException final : public ZunThrow {
public:
    ZunException(Env& env, Location location, Ref<ClassObj> exception);

    // A new object of the built-in class Exception that carries the message.
    static Ref<ClassObj> createClassObj(Env& env, Location location, const QString& message);

    // An object of the class Exception itself learns where it was thrown; one of a subclass keeps its own location.
    static void noteLocation(ClassObj& exception, Location location);

    const Ref<ClassObj>& getException() const { return m_exception; }

private:
    Ref<ClassObj> m_exception;
};

// Jumps travel as a Completion. These three are thrown only where a jump has to cross an expression or a call; a
// script exception never needs them, since an expression passes it on as Env's state.
class ReturnThrow final : public ZunThrow {
public:
    explicit ReturnThrow(Ref<AbsNode> value) : ZunThrow({}, QString()), m_value(std::move(value)) {}

    const Ref<AbsNode>& getValue() const { return m_value; }

private:
    Ref<AbsNode> m_value;
};

class BreakThrow final : public Error {};
class ContinueThrow final : public Error {};

} // namespace zun
