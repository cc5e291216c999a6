// The base of the layout tags, and the bare <Layout>, which has no manager. A layout tag is a value: it keeps its
// manager, and the containers that it is given to only borrow that.
#pragma once

#include "gui/layout/LayoutManager.h"
#include "gui/tags/GuiAbsComp.h"

namespace zun {

class GuiContainer;

class GuiLayout : public GuiAbsComp {
public:
    virtual std::shared_ptr<LayoutManager> getLayout() const { return nullptr; }

    // A panel has installed the layout.
    virtual void setPanel(GuiContainer&) {}

    // A container with a card layout has taken a card.
    virtual void cardAdded(GuiContainer&) {}

    // Writes the report of the container's members.
    virtual void toHtmlLayout(StrBuffer& /*buffer*/, int /*depth*/, GuiContainer&) {}
};

} // namespace zun
