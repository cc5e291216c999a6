/*
 * Drives a script method from a QTimer. Starting waits for the initial delay, and each tick
 * settles what comes next before it calls the method. Only arm() and setStop() change the running
 * state, and both set keepAlive() to match, so that the object is held just while the timer runs.
 */
#include "gui/tags/timer/GuiTimer.h"

namespace zun {

const PropTable& GuiTimer::props()
{
    // clang-format off
    static const auto table = extend<GuiTimer>(GuiAbsComp::props(), {
        {Globals::DELAY, Kind::Int, &GuiTimer::m_delay},
        {Globals::INITIAL_DELAY, Kind::Int, &GuiTimer::getInitialDelay, &GuiTimer::m_initialDelay},
        {Globals::ONCE, Kind::Boolean, &GuiTimer::m_once, &GuiTimer::setOnce},
        {Globals::START, Kind::Boolean, &GuiTimer::isRunning, &GuiTimer::setStart},
        {Globals::STOP, Kind::Boolean, &GuiTimer::isStopped, &GuiTimer::setStop},
        {Globals::RESTART, Kind::Symbol, &GuiTimer::getRestart, &GuiTimer::setRestart},
        {Globals::EVENT, Kind::Identifier, &GuiTimer::m_event},
    });
    // clang-format on
    return table;
}

void GuiTimer::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    // The method can refer to script values, so the tracer has to be shown it besides what the
    // base holds.
    m_event.trace(tracer);
}

void GuiTimer::init(Env&)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    listen(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void GuiTimer::setStart(bool start)
{
    // Starting a running timer does nothing, so the current wait is neither cut short nor
    // prolonged. A restart with NOW does begin the wait again.
    if (start && !isRunning())
        arm(getInitialDelay());
}

void GuiTimer::setStop(bool stop)
{
    if (!stop)
        return;
    m_timer.stop();
    keepAlive(false);
}

void GuiTimer::setRestart(const PropWrite& write)
{
    const QString name = write.value.getName();
    if (name == Globals::NOW)
        arm(getInitialDelay());
    else if (name == Globals::AUTO || name == Globals::MANUAL)
        m_autoRestart = name == Globals::AUTO;
    else
        write.error("invalid timer restart setting");
}

void GuiTimer::arm(int delay)
{
    // QTimer::start() on an active timer begins a new wait with the new interval. A negative delay
    // counts as 0.
    m_timer.start(std::max(delay, 0));
    keepAlive(true);
}

// The next tick is settled first, so that the method can stop or restart the timer and its failure changes nothing.
void GuiTimer::tick()
{
    // After the first tick the interval may still be the initial delay, or an old one if the delay
    // was changed. With an initial delay of 500 and a delay of 100, the first tick comes after 500
    // and arms 100; later ticks find the two equal and let the timer run on.
    if (m_once)
        setStop(true);
    else if (m_timer.interval() != m_delay)
        arm(m_delay);
    m_event.call(*this, {this, SymNode::define(Globals::DO)});
}

} // namespace zun
