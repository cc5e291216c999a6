// What the tabbed pane and the accordion share. Their members are their tabs, and a tab's place in the widget is always
// its index among the members.
#pragma once

#include "gui/pane/TabStack.h"
#include "gui/tags/pane/GuiTab.h"

namespace zun {

class GuiTabHolder : public GuiContainer {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;

    TabStack& stack() const { return widget<TabStack>(); }

    // Null outside the members.
    GuiTab* getTab(int index) const { return static_cast<GuiTab*>(getMember(index)); }
    Ref<GuiTab> getSelectedTab() const { return getTab(stack().selectedIndex()); }

    // A tab has been given another content, or none.
    virtual void contentChanged(int /*index*/) {}

    void trace(Tracer& tracer) override;

protected:
    virtual void addTab(GuiTab& tab);

    // Puts the tab's present content on its page.
    void showContent(int index);

    // Runs the selected tab's action, and then the maintain pass.
    void runSelectedTab();

private:
    void removeTab(GuiTab& tab);

    std::vector<Ref<GuiComp>> m_shown; // what each page shows, which a tab may have let go of
};

} // namespace zun
