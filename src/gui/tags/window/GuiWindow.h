// What <Frame> and <Dialog> share. A window is the top of the maintain pass, and it stays alive while it is shown.
#pragma once

#include "gui/tags/GuiContainer.h"
#include "gui/util/Images.h"
#include "platform/window/InnerWindow.h"

namespace zun {

class GuiWindow : public GuiContainer {
public:
    static const PropTable& props();

    InnerWindow& window() const { return widget<InnerWindow>(); }
    QWidget& getCont() const override { return *window().content(); }

    void maintainGui(bool force = false) override { maintainDown(force); }
    void trace(Tracer& tracer) override;

protected:
    void init(Env& env) override;
    void initializeComp(Env& env, Component* parent) override;
    bool canBePart() const override { return false; }

    // Nothing of a window's own `enable` and `visible` is evaluated.
    void maintainDown(bool force) override;
    virtual bool maintains(const GuiComp&) const { return true; }

    virtual void closeBoxPressed() = 0;

    // Whether a script has said where the window goes.
    bool isPlaced() const;

    static bool isMenuBar(const GuiComp& component);
    void showMenuBar(GuiComp& bar);
    void takeMenuBar(const GuiComp& bar);

    // Unlike a panel's, it leaves the vector of an indexed sub-form alone.
    void remove(GuiComp& member) override;

    const QString& getTitle() const { return window().title(); }
    GuiComp* getEnter() const;

    // False when the value is no <Button>.
    bool setEnter(AbsNode& value);

private:
    void setImage(const PropWrite& write);

    ImageProperty m_image;
    Ref<GuiComp> m_menuBar;
};

} // namespace zun
