#include "run/Hooks.h"

#include "parse/node/expr/MethodCallExprNode.h"
#include "parse/node/value/StrNode.h"
#include "run/Callback.h"
#include "run/Env.h"
#include "run/obj/ActualObj.h"

#include <array>

namespace zun::Util {

namespace {

// In the order of Hook.
constexpr std::array<QStringView, 5> TASKS = {u"ready", u"download", u"upload", u"load", u"remote"};

PreparedCall& hookAt(size_t position)
{
    static Immortal<std::array<PreparedCall, TASKS.size()>> hooks;
    return (*hooks)[position];
}

PreparedCall prepareHook(Env& env, Location location, ClassNode& klass, const QString& method)
{
    const Value receiver = klass.isSingleton() ? Value(klass.getSingleton()) : &klass;
    if (!receiver) {
        env.error(location, "no singleton created for class " + klass.getName());
        return {};
    }
    const auto call =
        make<MethodCallExprNode>(location, receiver, make<IdNode>(location, method), NodeList{NullNode::self});
    call->analyze(env.getDefaultParser());
    return PreparedCall(*call);
}

} // namespace

void setHook(Env& env, Location location, const QString& task, AbsNode& klass, const QString& method)
{
    const size_t position = std::ranges::find(TASKS, QStringView(task)) - TASKS.begin();
    if (position == TASKS.size())
        env.error(location, "invalid task: " + task);
    else if (klass.isNull())
        hookAt(position) = {};
    else if (auto* hookClass = klass.as<ClassNode>())
        hookAt(position) = prepareHook(env, location, *hookClass, method);
    else
        env.error(location, "class name expected: ", &klass);
}

void callHook(Env& env, Hook hook, Value argument)
{
    hookAt(static_cast<size_t>(hook))(env, std::move(argument));
}

void callHook(Env& env, Hook hook, const QString& argument)
{
    callHook(env, hook, make<StrNode>(argument));
}

void callReadyHook(Env& env)
{
    callHook(env, Hook::Ready, NullNode::self);
}

} // namespace zun::Util
