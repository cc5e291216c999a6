// The four buttons. None of them groups itself with others: only a <Panel.toggle> does that.
#pragma once

#include "gui/tags/button/GuiAbsButton.h"

namespace zun {

// A button with a painted panel, whose look its `border` chooses.
class GuiPanelButton : public GuiAbsButton {
public:
    static const PropTable& props();

private:
    void setBorder(const PropWrite& write);
};

// <Button>
class GuiButton final : public GuiPanelButton {
    void init(Env& env) override;
};

// <Button.toggle>
class GuiButton_toggle final : public GuiPanelButton {
    void init(Env& env) override;
};

// <Option.radio>
class GuiOption_radio final : public GuiAbsButton {
    void init(Env& env) override;
};

// <Option.tick>
class GuiOption_tick final : public GuiAbsButton {
public:
    // Also that of the ticks that a grid draws.
    static constexpr QMargins MARGIN{4, 0, 4, 0};

private:
    void init(Env& env) override;
};

} // namespace zun
