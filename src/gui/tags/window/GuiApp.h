// <App>: holds an application's main frame, and how `gui.run` is to show it. It has no widget.
#pragma once

#include "gui/tags/window/GuiFrame.h"

namespace zun {

class GuiApp final : public GuiAbsComp {
public:
    static const PropTable& props();

    void run(Env& env);

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void trace(Tracer& tracer) override;

private:
    void showFrame(GuiFrame& frame) const;
    void setVisibleFrame(bool visible);
    void setStdOut(const PropWrite& write);
    void setStdErr(const PropWrite& write);

    Ref<GuiFrame> m_frame;
    QString m_title;
    QString m_lookAndFeel = Globals::DEFAULT; // there is only one, but the name reads back
    bool m_visible = true;
    bool m_center = false;
    Value m_stdOut;
    Value m_stdErr;
};

} // namespace zun
