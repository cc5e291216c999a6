/*
 * Does the work that the inline accessors of SysCall leave over: converting arguments of other
 * kinds, pushing the call's frame on first need, and tying a symbol to the caller's object as a
 * callback.
 */
#include "run/sys/SysCall.h"

namespace zun {

namespace {

// The frame of a built-in call in static code has neither object nor class, so the search goes on below it.
AbsNode* callersObjectOrClass(const Env& env)
{
    for (int places = 0; const StackFrame* frame = env.getStackFrameFromTop(places); ++places) {
        if (AbsNode* receiver = frame->getDisOrClass())
            return receiver;
    }
    return nullptr;
}

} // namespace

const QString& SysCall::keepTextOf(const AbsNode& value) const
{
    // A forward_list does not move its elements, so references given out for earlier arguments
    // stay valid as more texts are added.
    return m_texts.emplace_front(value.toString());
}

int SysCall::integerOf(const AbsNode& value)
{
    return value.intValue(env(), location());
}

double SysCall::realOf(const AbsNode& value)
{
    return value.realValue(env(), location());
}

void SysCall::pushFrame()
{
    // Read before the push, while the caller is still on top. With an empty stack the new frame
    // has no object.
    const StackFrame* caller = m_env.safePeekStackFrame();
    m_frame.emplace(m_env, make<StackFrame>(caller ? caller->getDis() : nullptr, nullptr, &m_node));
}

std::optional<Callback> SysCall::callback(int position, std::optional<int> extraArgsPosition)
{
    if (!has(position))
        return std::nullopt;
    // An extra argument that is no list is ignored.
    const auto* extraArgs = extraArgsPosition ? (*this)[*extraArgsPosition]->as<PairNode>() : nullptr;
    return Callback(location(), callersObjectOrClass(m_env), symbol(position).name(),
                    extraArgs ? extraArgs->elements() : NodeList());
}

} // namespace zun
