// <Pane.split>: two components with a movable divider between them.
//
// `west` and `north` name one slot and `east` and `south` the other; the side written last decides the orientation.
// Whatever has been in a slot stays a member.
#pragma once

#include "gui/pane/SplitPane.h"
#include "gui/tags/GuiContainer.h"

namespace zun {

class GuiPane_split final : public GuiContainer {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    std::optional<BorderSide> sideOfLay(const PropWrite& write) const override;
    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

private:
    static PropOf<GuiPane_split> sideProp(BorderSide side);

    void init(Env&) override { own(new SplitPane); }

    SplitPane& pane() const { return widget<SplitPane>(); }
    void setDivider(const PropWrite& write);
    void setSide(Location location, BorderSide side, AbsNode& value);

    Ref<GuiComp> m_slots[2];
};

} // namespace zun
