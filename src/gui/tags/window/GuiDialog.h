// <Dialog>: a secondary window, modal unless told otherwise. Showing it returns at once.
#pragma once

#include "gui/tags/window/GuiWindow.h"

namespace zun {

// Adds to a window an owner that is settled at creation, a place over that owner and a state that
// is read from the window's size.
class GuiDialog final : public GuiWindow {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    std::optional<BorderSide> sideOfLay(const PropWrite& write) const override { return sideInBorderLayout(write); }
    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;
    void initializeComp(Env& env, Component* parent) override;
    void addConstrained(Location location, GuiComp& member, const Constraint& constraint) override;
    // The maintain pass leaves out a hidden member and all that is under it.
    bool maintains(const GuiComp& member) const override { return member.peer()->isVisible(); }
    void closeBoxPressed() override;

    void findOwner();
    void centreUnlessPlaced();
    void setOwner(const PropWrite& write);
    void setEnterProp(const PropWrite& write);
    std::optional<QString> getState() const;
    void setState(const PropWrite& write);

    Ref<GuiWindow> m_owner;
    // True only from findOwner() until the property pass writes the owner again.
    bool m_ignoreOwner = false;
    // Where the dialog was before a script maximised it; empty until then.
    std::optional<QRect> m_normalBounds;
};

} // namespace zun
