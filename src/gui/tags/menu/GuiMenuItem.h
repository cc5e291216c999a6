// <MenuItem> and its tick and radio kinds. Radio items only look the part: nothing groups them.
//
// An item is a button like any other, and a tool bar shows that button. A menu shows an action in its place, which
// follows the button and clicks it.
#pragma once

#include "gui/menu/Menus.h"
#include "gui/tags/button/GuiAbsButton.h"

namespace zun {

class GuiMenuItem : public GuiAbsButton {
public:
    static const PropTable& props();

    ItemAction& getMenuItem() const { return *m_item; }

protected:
    void init(Env&) override { makeItem(false); }
    void makeItem(bool tickable);

private:
    void captionChanged() override;

    ItemAction* m_item = nullptr; // a child of the button
};

class GuiMenuItem_tick final : public GuiMenuItem {
    void init(Env&) override { makeItem(true); }
};

class GuiMenuItem_radio final : public GuiMenuItem {
    void init(Env& env) override;
};

} // namespace zun
