// <Pane.accordion>: a stack of headers with one tab open between them.
//
// Only the user's press on a header fires `select` and runs the tab's action; writing `select` does neither.
#pragma once

#include "gui/tags/pane/GuiTabHolder.h"

namespace zun {

class GuiPane_accordion final : public GuiTabHolder {
public:
    void contentChanged(int index) override { showContent(index); }

    // The open tab alone, whatever the pane's own `report` says.
    void toHtml(StrBuffer& buffer, int indent) override;

private:
    void init(Env& env) override;
    void butnPressed();
};

} // namespace zun
