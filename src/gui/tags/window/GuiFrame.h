// <Frame>: an application window. Its close box does nothing until `event` is set.
#pragma once

#include "gui/tags/window/GuiWindow.h"

namespace zun {

class GuiFrame final : public GuiWindow {
public:
    static const PropTable& props();

    // The window of the frame that was made last, which owns the runtime's pop-ups; null before the first.
    static InnerWindow* getLastFrame();

    // The forced pass before the frame is shown, in which it counts as visible already.
    void maintainBeforeShowing();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;

private:
    void init(Env& env) override;
    void addConstrained(Location location, GuiComp& member, const Constraint& constraint) override;
    bool showsMembers() const override { return m_aboutToShow || window().isShown(); }
    void closeBoxPressed() override;

    void setTitle(const PropWrite& write);
    std::optional<QString> getState() const;
    void setState(const PropWrite& write);

    bool m_aboutToShow = false;
};

} // namespace zun
