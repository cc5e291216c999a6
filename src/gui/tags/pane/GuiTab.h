// <Tab>: one page of a tabbed pane or an accordion, with its label and the action that runs when it is selected.
//
// It has no widget of its own. The common properties act on its content's, and on nothing while it has no content.
#pragma once

#include "gui/pane/TabStack.h"
#include "gui/tags/GuiContainer.h"
#include "gui/util/Images.h"

namespace zun {

class GuiTabHolder;

class GuiTab final : public GuiContainer {
public:
    static const PropTable& props();

    GuiComp* getContent() const { return getMember(0); }
    Peer* peer() const override { return getContent() ? getContent()->peer() : nullptr; }
    TabLabel label() const;

    void onSelect(Location location);

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void toHtml(StrBuffer& buffer, int indent) override;
    QString getHtmlTdId() const override { return {}; }
    QString toString() const override { return m_title.value_or(Globals::NULL_WORD); }
    void trace(Tracer& tracer) override;

private:
    bool canBePart() const override { return false; }
    bool isHtmlSection() const override { return true; }
    void applyEnable(bool on) override;
    bool enablesMembers() const override { return m_on; }

    // The pane that has this tab among its members.
    GuiTabHolder* holder() const;

    void setContent(GuiComp* content);
    void setTitle(const QString& title);
    void setTooltip(const QString& tooltip);
    void setImage(const PropWrite& write);
    void showLabel();

    std::optional<QString> m_title;
    std::optional<QString> m_tooltip;
    ImageProperty m_image;
    QPixmap m_icon;
    Value m_action;
    bool m_on = true; // as the last maintain pass found it
};

} // namespace zun
