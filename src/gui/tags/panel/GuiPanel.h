// <Panel>: the general container. It places its members by one layout tag and may carry a title in its border.
#pragma once

#include "gui/tags/GuiContainer.h"

namespace zun {

class GuiPanel : public GuiContainer {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    std::optional<BorderSide> sideOfLay(const PropWrite& write) const override { return sideInBorderLayout(write); }

    void toHtml(StrBuffer& buffer, int indent) override;
    QString getHtmlTdId() const override { return {}; }

protected:
    void init(Env& env) override;
    void setLayout(GuiLayout& layout) override;
    bool addMem(GuiComp& member) override;
    bool removeMem(GuiComp& member) override;
    void afterBind() override { maintainGui(); }
    bool isHtmlSection() const override { return m_title.has_value(); }

private:
    void setTitle(const PropWrite& write);

    std::optional<QString> m_title;
};

} // namespace zun
