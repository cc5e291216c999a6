// A column of header buttons in which the page of the selected tab is open below its header.
//
// The selection is an index, not a tab: adding and removing tabs leave it alone for as long as it names one.
#pragma once

#include "gui/pane/TabStack.h"

namespace zun {

class ZunAccordion final : public TabStack {
public:
    ZunAccordion();

    void appendTab(QWidget* content, const TabLabel& label) override;
    void removeTab(int index) override;
    void setLabel(int index, const TabLabel& label) override;
    void select(int index) override;

    // The user has pressed a header, perhaps the open one, and its tab is selected now.
    std::function<void()> onHeaderPress = [] {};

private:
    class Header;

    void render(int selected);

    QList<Header*> m_headers;
};

} // namespace zun
