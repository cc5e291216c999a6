// <Indirect ref={...}>: stands for a tag that exists elsewhere. Its parent takes that tag in its place, and once `ref`
// is set every other property is that tag's.
#pragma once

#include "gui/tags/GuiComp.h"

namespace zun {

class GuiIndirect final : public GuiAbsComp {
public:
    static const PropTable& props();

    Value doProp(Env& env, Location location, const QString& name, AbsNode* value) override;
    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

private:
    void setLogicalParent(GuiAbsComp* parent) override;
    AbsNode& dereference() override { return m_ref ? *m_ref : *NullNode::self; }

    void setRef(const PropWrite& write);

    Ref<GuiAbsComp> m_ref;
    Ref<GuiComp> m_parent;
};

} // namespace zun
