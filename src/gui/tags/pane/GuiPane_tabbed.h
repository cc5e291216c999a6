// <Pane.tabbed>: a row of tabs of which one shows.
//
// Every change of the selection, a script's too, fires `select` and runs the tab's action. Whichever of the two was set
// up first comes first: the event with `event`, the actions with the first tab.
#pragma once

#include "gui/pane/TabbedPane.h"
#include "gui/tags/pane/GuiTabHolder.h"

namespace zun {

class GuiPane_tabbed final : public GuiTabHolder {
public:
    static const PropTable& props();

    // A selected tab that is disabled hands the selection to the first enabled one, if there is one.
    void enableTabByIdx(int index, bool on);

    void toHtml(StrBuffer& buffer, int indent) override;
    QString getHtmlTdId() const override { return {}; }

private:
    void init(Env& env) override;
    void registerEvent() override { m_actionsFirst = m_runsActions; }
    void addTab(GuiTab& tab) override;

    TabbedPane& pane() const { return widget<TabbedPane>(); }
    void setFront(const PropWrite& write);
    void setAlign(const PropWrite& write);

    void selectionChanged();
    void closeClicked(int index);

    bool m_runsActions = false;
    bool m_actionsFirst = false;
};

} // namespace zun
