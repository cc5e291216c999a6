// The interpreter state that every evaluation receives: the stack of frames, error reporting and script loading.
//
// Reporting an error usually RETURNS: the line is logged, the dialog is shown and the script goes on. It throws inside
// a script's `try`, with the dialog switched off, or when the server's socket has closed; only the evaluator's own
// faults start a script exception on its way inside a `try` and return.
#pragma once

#include "misc/Errors.h"
#include "misc/StackGuard.h"
#include "run/StackFrame.h"

#include <memory>

namespace zun {

class IdNode;
class MapNode;
class ScriptNode;
class StrNode;
class SymNode;
class VectorNode;
class ZunStream;

using LoadFlags = unsigned;
enum : LoadFlags {
    LOAD_RELATIVE = 1,       // the path does not begin with sys.root
    LOAD_AUTO_CALL_MAIN = 4, // each class's static main runs after its statics
};

class Env final {
public:
    Env();
    Env(const Env&) = delete;
    ~Env();

    // For the few places that must parse or print without an environment at hand.
    static Env& getDefaultEnv();

    // Analyses every loaded script and every node that is made at run time.
    Parser& getDefaultParser();

    // Frames. FrameScope pushes and pops them.

    // Null on an empty stack, and for a position outside it.
    StackFrame* safePeekStackFrame() const { return m_depth > 0 ? m_top : nullptr; }
    StackFrame* getStackFrameFromTop(int places) const;
    int getStackSize() const { return static_cast<int>(m_depth); }
    QString getZunStackTrace() const;

    // On an empty stack this is a frame without object, method or slots.
    StackFrame& currentFrame() const { return *m_top; }

    // While a call's defaults run, with the caller's frame on top, the new frame that they fill; else null.
    StackFrame* fillingFrame = nullptr;

    // The value of a `return` or of a call, on its way to the caller, who takes it at once.
    Slot returnValue;

    // What AbsNode::evalNumber found in place of a number. Its caller takes it at once.
    Value nonNumber;

    // A value as evalNumber gives it, and such an answer as a value.
    Number unbox(AbsNode& value)
    {
        const Number number = NumberNode::numberOf(value);
        if (!number)
            nonNumber = &value;
        return number;
    }
    Value box(Number number) { return number ? number.box() : std::move(nonNumber); }

    // Script exceptions. One that has been thrown waits here on its way to the `try` that takes it, and meanwhile
    // nothing observable happens: no call begins, nothing is stored or reported, and statements end with
    // Completion::Throw. This state is what counts: a `return` whose value has thrown is still a Return, and the method
    // that it leaves still returns. Host code, which knows nothing of it, is given it as a C++ exception by
    // raiseThrown().

    bool throwing() const { return m_throwing; }
    Completion outcome() const { return m_throwing ? Completion::Throw : Completion::Normal; }

    // A script exception at the place where it is thrown.
    void throwException(Location location, Ref<ClassObj> exception);

    // A run-time error that a `try` will turn into an exception of the class Exception.
    void throwError(Location location, const QString& message);

    // What a C++ exception that has reached the evaluator stands for. The location is for one that has none of its own.
    void throwCaught(const std::exception& caught, Location location = {});

    // The exception on its way: the caller may look at it, or take it over. Only while throwing().
    const ThrownException& thrown() const { return m_thrown; }
    ThrownException takeThrown();

    // Sends one that has been taken on its way again, unchanged.
    void throwAgain(ThrownException thrown);

    // For host code that has run script code: an exception that has come back continues as a C++ exception.
    void raiseThrown()
    {
        if (m_throwing) [[unlikely]]
            raiseThrownNow();
    }

    // What a Refused that has reached the evaluator stands for, unless an exception is on its way already.
    void throwRefused(const Refused& refused)
    {
        if (!m_throwing)
            throwError(refused.getLocation(), refused.getMessage());
    }

    // Evaluation for host code, which the exception would otherwise leave to go on as if nothing had happened.
    Value evalForHost(AbsNode& node)
    {
        Value value = node.eval(*this);
        raiseThrown();
        return value;
    }

    // Errors. Change the two switches through ScopedValue.

    bool showErrDlg = true;
    bool inTryBlock = false;

    // Appends the node's printed form to the message. Gives the void value, or throws. Inside a script's `try` it never
    // returns: it throws Refused, so that the code that reported goes no further. While an exception is on its way
    // nothing is reported.
    Value error(Location location, const QString& message, const AbsNode* node = nullptr);

    // The same for a caught error. Call it inside the handler, since it may throw the error on.
    Value errorWrap(Location location, const std::exception& caught);

    // Whether a report now is refused and thrown as the Refused that refusal() makes: inside a `try`, with the dialog
    // switched on. A caller that throws it itself leaves the frame that reported with nothing to clean up.
    bool refusesReports() const { return inTryBlock && showErrDlg; }
    [[gnu::noinline]] Refused refusal(Location location, const QString& message, const AbsNode* node = nullptr);

    // The evaluator's own faults (null access, casts, indexes, arithmetic). Inside a `try` the report starts the
    // exception on its way and returns, as does one made while an exception is on its way. Only a node whose callers
    // end it when throwing() may call it, and no host code.
    Value fault(Location location, const QString& message, const AbsNode* node = nullptr);

    // Reports an error that must not unwind further. Never throws.
    void runtimeError(Location location, const std::exception& caught) noexcept;

    // Runs script code from the event loop: whatever it throws is reported, and the answer is then false.
    template <class Action>
    bool catchAll(Location location, Action&& action) noexcept
    {
        // The toolkit may call back while the script code that called it has an exception on its way. No script code
        // can begin then, and the exception is not the callback's to report.
        if (m_throwing && m_depth > 0) [[unlikely]]
            return false;
        try {
            action();
            if (!m_throwing) [[likely]]
                return true;
        } catch (const std::exception& caught) {
            // While an exception is on its way, what is thrown is only the end of an operation that reported it.
            if (!m_throwing) {
                runtimeError(location, caught);
                return false;
            }
        }
        reportThrown(location);
        return false;
    }

    // The null value when the evaluation fails.
    Value catchAllEval(AbsNode& node) noexcept;

    // Reports the error and, when the report returns, throws Abandoned.
    [[noreturn]] void abandon(Location location, const QString& message);

    // Shows "Server not responding!" unless it is showing.
    static void showTimeoutAlert();

    // Kind checks: a node of another class is reported ("map expected: ...") and the operation is abandoned.

    IdNode& checkId(Location location, AbsNode& node);
    StrNode& checkStr(Location location, AbsNode& node);
    SymNode& checkSym(Location location, AbsNode& node);
    VectorNode& checkVector(Location location, AbsNode& node);
    MapNode& checkMap(Location location, AbsNode& node);
    ZunStream& checkStream(Location location, AbsNode& node);
    ZunStream* checkStreamOrNull(Location location, AbsNode& node);

    // Reports a missing or null object. Gives null for those and for whatever else is no script object.
    ClassObj* validateObj(Location location, AbsNode* value);

    // The same as the evaluator's fault.
    ClassObj* objectOrFault(Location location, AbsNode* value);

    // Texts and nodes

    QString exprToStr(const AbsNode& node, PrintFlags flags = 0);

    // One expression, not analysed; null for an empty text. `exitableContext` is what `this` and `return` refer to.
    Ref<AbsNode> strToExpr(const QString& text, AbsNode* exitableContext = nullptr);

    // Loading. `source` is the stream to which the script's remote calls go.

    // Runs a script once for each path; null when it cannot be had.
    ScriptNode* loadOne(Location location, const QString& filePath, ZunStream* source, LoadFlags flags);

    // Takes one path or a vector of them.
    void load(Location location, const Value& paths, ZunStream* source, LoadFlags flags);

private:
    friend class BorrowedFrameScope;

    static constexpr size_t MAX_CALL_DEPTH = 10000;

    bool showErrorDialog(Location location, const QString& message);
    bool alertIfServerGone(); // with the timeout alert
    [[noreturn, gnu::noinline]] void raiseThrownNow();
    void reportThrown(Location location) noexcept;

    Ref<StackFrame> m_noFrame = make<StackFrame>(nullptr, nullptr, nullptr);
    StackFrame* m_top = m_noFrame.get();
    size_t m_depth = 0;
    bool m_throwing = false;
    // For each frame on the stack, from the bottom up, the one below it.
    std::vector<StackFrame*> m_below = std::vector<StackFrame*>(MAX_CALL_DEPTH);
    StrBuffer m_noText; // the default parser only analyses
    std::unique_ptr<Parser> m_defaultParser;
    ThrownException m_thrown; // while m_throwing
};

// Keeps a frame on top of the stack. The frame may be one that is on the stack already, or has been.
class [[nodiscard]] BorrowedFrameScope {
public:
    BorrowedFrameScope(Env& env, StackFrame& frame) : m_env(env)
    {
        if (env.m_depth == Env::MAX_CALL_DEPTH || StackGuard::isLow()) [[unlikely]]
            StackGuard::overflow(frame.getCall());
        env.m_below[env.m_depth++] = std::exchange(env.m_top, &frame);
    }
    BorrowedFrameScope(const BorrowedFrameScope&) = delete;
    ~BorrowedFrameScope() { m_env.m_top = m_env.m_below[--m_env.m_depth]; }

private:
    Env& m_env;
};

// The same, and keeps it alive.
class [[nodiscard]] FrameScope {
public:
    FrameScope(Env& env, Ref<StackFrame> frame) : m_frame(std::move(frame)), m_onTop(env, *m_frame) {}

private:
    Ref<StackFrame> m_frame;
    BorrowedFrameScope m_onTop;
};

} // namespace zun
