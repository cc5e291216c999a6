// A row of tabs along one side, and the page of the selected tab.
//
// The pane decides the selection, not the QTabBar, which has ideas of its own when a tab is disabled or removed. The
// bar is changed with its signals blocked and then told the outcome, so that one change gives one notice.
#pragma once

#include "gui/layout/Constraints.h"
#include "gui/pane/TabStack.h"

class QTabBar;

namespace zun {

class TabbedPane final : public TabStack {
public:
    TabbedPane();

    // The first tab becomes the selected one. When the selected tab goes, its successor is, or else the last tab.
    void appendTab(QWidget* content, const TabLabel& label) override;
    void removeTab(int index) override;
    void setLabel(int index, const TabLabel& label) override;
    void select(int index) override;

    // Disabling leaves the selection alone.
    bool isTabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);

    BorderSide tabSide() const { return m_tabSide; }
    void setTabSide(BorderSide side);
    bool isClosable() const;
    void setClosable(bool closable);

    // Another tab, or none, has become the selected one, by whatever means.
    std::function<void()> onSelectionChange = [] {};
    // The tab stays.
    std::function<void(int index)> onCloseClick = [](int) {};

private:
    void settleOn(int index);
    void fitIcons();

    QTabBar* m_bar;
    QWidget* m_deck;
    BorderSide m_tabSide = BorderSide::North;
};

} // namespace zun
