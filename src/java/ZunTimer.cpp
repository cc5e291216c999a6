/*
 * Runs host functions repeatedly on Qt timers. A ZunTimer passes schedule() on to the task and
 * remembers it, and cancel() clears the remembered tasks. The QTimer objects belong to the task,
 * so clearing it also stops timers that were started on it directly or through another ZunTimer.
 */
#include "java/ZunTimer.h"

#include "run/Env.h"

#include <QCoreApplication>

namespace zun {
namespace {

// A script may pass null for the task; its timers then run without calling anything.
Ref<ZunTimerTask> newTask(const QString& name, uint32_t delay, const std::optional<Ref<HostFunction>>& task)
{
    return make<ZunTimerTask>(name, delay, task.value_or(nullptr));
}

} // namespace

ZunTimerTask::ZunTimerTask(QString name, uint32_t delay, Ref<HostFunction> task)
    : m_name(std::move(name)), m_delay(delay), m_task(std::move(task))
{
    track();
}

const HostClass& ZunTimerTask::staticClass()
{
    static const HostClass table{
        "zun.misc.ZunTimerTask",
        {
            {"new", newTask},
            {"getName", &ZunTimerTask::name},
            {"getDelay", &ZunTimerTask::getDelay},
            {"getTask", &ZunTimerTask::getTask},
            {"schedule", &ZunTimerTask::schedule},
            {"clear", &ZunTimerTask::clear},
            {"toString", &ZunTimerTask::label},
        },
    };
    return table;
}

void ZunTimerTask::schedule(uint32_t milliseconds)
{
    auto* timer = new QTimer(qApp);
    // The captured reference keeps the task alive until the timer is deleted.
    timer->callOnTimeout([self = Ref(this)] { self->tick(); });
    // QTimer takes a signed int, so a larger delay is capped: 4000000000 becomes 2147483647 rather
    // than a negative number.
    timer->start(static_cast<int>(std::min<uint32_t>(milliseconds, std::numeric_limits<int>::max())));
    m_timers.push_back(timer);
}

// The task's own function may be what clears it, so no timer is deleted at once.
void ZunTimerTask::clear()
{
    // The list is emptied first, so a second clear() finds nothing to stop.
    for (QTimer* timer : std::exchange(m_timers, {})) {
        timer->stop();
        timer->deleteLater();
    }
}

void ZunTimerTask::tick() const
{
    if (m_task)
        Env::getDefaultEnv().catchAll({}, [&] { m_task->call(); });
}

const HostClass& ZunTimer::staticClass()
{
    static const HostClass table{
        "zun.misc.ZunTimer",
        {
            {"new", +[](const QString& name) { return make<ZunTimer>(name); }},
            {"getName", &ZunTimer::name},
            {"schedule", &ZunTimer::schedule},
            {"cancel", &ZunTimer::cancel},
            {"purge", &ZunTimer::cancel},
            {"toString", &ZunTimer::toString},
        },
    };
    return table;
}

void ZunTimer::schedule(const Ref<ZunTimerTask>& task, uint32_t milliseconds)
{
    task->schedule(milliseconds);
    // A task scheduled twice is listed twice, which does no harm, since clearing it again has no
    // effect.
    m_tasks.push_back(task);
}

void ZunTimer::cancel()
{
    for (const Ref<ZunTimerTask>& task : std::exchange(m_tasks, {}))
        task->clear();
}

} // namespace zun
