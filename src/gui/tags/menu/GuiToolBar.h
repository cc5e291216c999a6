// <ToolBar> and <Separator>. In a tool bar or a menu a separator only stands for a line: its own widget and properties
// are not used there.
#pragma once

#include "gui/tags/GuiContainer.h"

namespace zun {

class GuiAbsButton;

class GuiSeparator final : public GuiComp {
public:
    static const PropTable& props();

    void toHtml(StrBuffer& buffer, int indent) override;

private:
    void init(Env& env) override;
};

class GuiToolBar final : public GuiContainer {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;

private:
    void init(Env& env) override;
    void addButton(Location location, GuiAbsButton& button);
};

} // namespace zun
