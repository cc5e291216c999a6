// <Pane.scroll>: shows one component, its view, with scroll bars.
//
// What shows and what is a member can differ: a replaced view stays a member, and a removed one stays on the screen.
#pragma once

#include "gui/pane/ScrollPane.h"
#include "gui/tags/GuiContainer.h"
#include "gui/tags/MouseWatcher.h"

namespace zun {

class GuiPane_scroll final : public GuiContainer, public MouseWatcher {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void mouseInside(const MouseNotice& notice) override;
    void trace(Tracer& tracer) override;

private:
    struct BarNames;

    static PropTable withBarProps(PropTable base, Qt::Orientation direction, const BarNames& names);

    void init(Env& env) override;
    void registerEvent() override;

    ScrollPane& pane() const { return widget<ScrollPane>(); }
    Value setBorder(const PropWrite& write);

    Ref<GuiComp> m_viewComp;
};

} // namespace zun
