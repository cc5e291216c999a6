/*
 * Takes a worker method through its phases by direct calls, without a thread of its own. Setting
 * RUN calls the method with DO, keeps the result and then calls it with DONE, so the write returns
 * only after both. Progress and published values are stored and handed to the same method at once.
 */
#include "gui/tags/timer/GuiWorker.h"

namespace zun {

const PropTable& GuiWorker::props()
{
    const auto never = [](GuiWorker&) { return false; };
    // clang-format off
    static const auto table = extend<GuiWorker>(GuiAbsComp::props(), {
        {Globals::RUN, Kind::Boolean, never, &GuiWorker::setRun},
        {Globals::CANCEL, Kind::Boolean, never, Ignore{}},
        {Globals::PROGRESS, Kind::Int, &GuiWorker::m_progress, &GuiWorker::setProgress},
        {Globals::PUBLISH, Kind::Vague, &GuiWorker::m_published, &GuiWorker::publish},
        {Globals::GET, Kind::Vague, &GuiWorker::m_returned, Refuse{"can't set the get property"}},
        {Globals::WORKER, Kind::Identifier, &GuiWorker::m_worker},
    });
    // clang-format on
    return table;
}

void GuiWorker::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_published, m_returned);
    m_worker.trace(tracer);
}

void GuiWorker::setRun(bool run)
{
    if (!run)
        return;
    // Stored before the DONE call, so that the method can already read it through GET there.
    m_returned = invokeWorker(Globals::DO, NullNode::self);
    invokeWorker(Globals::DONE, NullNode::self);
}

void GuiWorker::setProgress(const Value& progress)
{
    // Anything but an integer is ignored, and the last progress stays.
    if (!progress->is<IntNode>())
        return;
    m_progress = progress;
    invokeWorker(Globals::PROGRESS, progress);
}

void GuiWorker::publish(const Value& value)
{
    m_published = value;
    // The value is wrapped in a vector of one, so publishing 5 hands over a vector that holds just
    // 5.
    invokeWorker(Globals::PROCESS, make<VectorNode>(NodeList{value}));
}

Value GuiWorker::invokeWorker(const QString& phase, Value value)
{
    return m_worker.call(*this, {SymNode::define(phase), std::move(value)});
}

} // namespace zun
