// The `sys` functions that ask about, or act on, the running application as a whole.
#include "Globals.h"
#include "java/HostEnv.h"
#include "parse/node/stmt/AsyncMethodCallStmtNode.h"
#include "run/GuiServices.h"
#include "run/Hooks.h"
#include "run/Runtime.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysDefs.h"
#include "run/sys/SysFamilies.h"

namespace zun {

namespace {

Value mode(SysCall&)
{
    return SymNode::define(Globals::GUI);
}

// The status must be a number, but is not passed on.
Value exit(SysCall& call)
{
    call.integer(0);
    Runtime::exit();
    return VoidNode::self;
}

// One function both reads and writes. Given text, it puts that on the clipboard and returns null;
// given none, it returns the clipboard's text, or null when there is none.
Value clipboard(SysCall& call)
{
    Desktop* desktop = Service<Desktop>::get();
    // Without a desktop service the call quietly gives null, even when it was asked to write.
    if (!desktop)
        return NullNode::self;
    if (call.has(0))
        desktop->setClipboardText(call.text(0));
    else if (auto text = desktop->clipboardText())
        return make<StrNode>(std::move(*text));
    return NullNode::self;
}

// A target for sys.java.
Value env(SysCall& call)
{
    auto value = make<HostEnv>(call.env());
    // The new node gets the place of this call as its own, since no parser has set one for it.
    value->setDebugLine(call.location());
    return value;
}

Value hook(SysCall& call)
{
    // The task is passed by name and the method as text, but the class as the unconverted argument
    // node, which its parameter type Vague allows.
    Util::setHook(call.env(), call.location(), call[0]->getName(), *call[1], call.text(2));
    return VoidNode::self;
}

Value getAsyncErr(SysCall&)
{
    // A null pointer here means that no failure is held, and the script sees it as null.
    ClassObj* failure = AsyncMethodCallStmtNode::getLastFailure();
    return failure ? failure : NullNode::self;
}

} // namespace

void addControlFunctions(PseudoClass& table)
{
    using enum TypeKind;
    table.addFuns({
        {"mode", Symbol, SysFun::UNCHECKED, mode},
        {"exit", Void, {{"status", Int, 0}}, exit},
        {"clipboard", String, {{"data", String, nullptr}}, clipboard},
        {"env", Native, SysFun::UNCHECKED, env},
        {"hook", Void, {{"task", Symbol}, {"klass", Vague}, {"method", String}}, hook},
        {"getAsyncErr", SysDefs::exceptionClass(), SysFun::UNCHECKED, getAsyncErr},
    });
}

} // namespace zun
