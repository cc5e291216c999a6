// The host classes zun.misc.ZunTimerTask, which calls a host function again and again, and zun.misc.ZunTimer, which
// starts tasks and stops them together.
//
// A running task is kept alive by its own timers, whether or not a script still holds it.
#pragma once

#include "java/HostClass.h"

#include <QTimer>

namespace zun {

class ZunTimerTask final : public HostObject {
public:
    ZunTimerTask(QString name, uint32_t delay, Ref<HostFunction> task);

    // Each call starts one more timer, and clear() stops them all.
    void schedule(uint32_t milliseconds);
    void clear();

    static const HostClass& staticClass();
    const HostClass& hostClass() const override { return staticClass(); }
    void trace(Tracer& tracer) override { tracer(m_task); }

private:
    QString name() const { return m_name; }
    QString label() const { return "ZunTimerTask:" + m_name; }
    uint32_t getDelay() const { return m_delay; }
    Ref<HostFunction> getTask() const { return m_task; }
    void tick() const;

    QString m_name;
    uint32_t m_delay;              // only reported
    Ref<HostFunction> m_task;      // may be null
    std::vector<QTimer*> m_timers; // children of the application
};

class ZunTimer final : public HostObject {
public:
    explicit ZunTimer(QString name) : m_name(std::move(name)) { track(); }

    static const HostClass& staticClass();
    const HostClass& hostClass() const override { return staticClass(); }
    QString toString() const override { return "ZunTimer:" + m_name; }
    void trace(Tracer& tracer) override { tracer(m_tasks); }

private:
    QString name() const { return m_name; }
    void schedule(const Ref<ZunTimerTask>& task, uint32_t milliseconds);
    void cancel();

    QString m_name;
    std::vector<Ref<ZunTimerTask>> m_tasks;
};

} // namespace zun
