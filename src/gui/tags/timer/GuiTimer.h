// <Timer>: calls its event method with $do after a delay, and again after each further one.
//
// A running timer lives on although no script refers to it.
#pragma once

#include "gui/tags/GuiAbsComp.h"

#include <QTimer>

namespace zun {

class GuiTimer final : public GuiAbsComp {
public:
    static const PropTable& props();

    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;

    int getInitialDelay() const { return m_initialDelay.value_or(m_delay); }
    bool isRunning() const { return m_timer.isActive(); }
    bool isStopped() const { return !isRunning(); }
    QString getRestart() const { return m_autoRestart ? Globals::AUTO : Globals::MANUAL; }

    void setOnce(bool once) { m_once = m_once || once; }
    void setStart(bool start);
    void setStop(bool stop);
    void setRestart(const PropWrite& write);

    void arm(int delay);
    void tick();

    QTimer m_timer;
    ScriptMethod m_event;
    int m_delay = Globals::DEFAULT_GUI_TIMER_DELAY;
    std::optional<int> m_initialDelay;
    bool m_once = false;
    bool m_autoRestart = false; // only read back
};

} // namespace zun
