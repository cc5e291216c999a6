// <Pane.accordion>: a stack of headers with one tab open between them.
//
// Only the user's press on a header fires `select` and runs the tab's action; writing `select` does neither.
#pragma once

#include "gui/tags/pane/GuiTabHolder.h"

namespace zun {

class GuiPane_accordion final : public GuiTabHolder {
public:
    static const PropTable& props();

    void contentChanged(int index) override { showContent(index); }

    // The open tab alone, whatever the pane's own `report` says.
    void toHtml(StrBuffer& buffer, int indent) override;

private:
    void init(Env& env) override;
    void butnPressed();

    // Anything but a number that names a tab leaves the selection as it is, and says nothing.
    void setSelected(const PropWrite& write);
};

} // namespace zun
