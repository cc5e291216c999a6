// <Panel>: the general container. It places its members by one layout tag and may carry a title in its border, a link
// in its top right corner and a gradient behind its members.
//
// The link gets its text and its place only when the panel is resized while it has an event method.
#pragma once

#include "gui/tags/GuiContainer.h"
#include "gui/tags/MouseWatcher.h"

class QLabel;

namespace zun {

struct GradientFill;

class GuiPanel : public GuiContainer, public MouseWatcher {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    std::optional<BorderSide> sideOfLay(const PropWrite& write) const override { return sideInBorderLayout(write); }
    void mouseInside(const MouseNotice& notice) override;

    void toHtml(StrBuffer& buffer, int indent) override;
    QString getHtmlTdId() const override { return {}; }

    void trace(Tracer& tracer) override;

protected:
    void init(Env& env) override;
    void registerEvent() override;
    void setLayout(GuiLayout& layout) override;
    bool addMem(GuiComp& member) override;
    bool removeMem(GuiComp& member) override;
    void afterBind() override { maintainGui(); }
    bool isHtmlSection() const override { return m_title.has_value(); }

private:
    void setTitle(const PropWrite& write);

    void setFill(const Value& fill);
    std::optional<GradientFill> readFill(Env* reporter) const;

    void setLink(const Value& link);
    void refreshLinkField();
    bool ptHitsLink(const QPoint& globalPosition) const;
    void followLink();
    void showCursorAt(const MouseNotice& notice);

    std::optional<QString> m_title;
    Ref<PairNode> m_gradientFill;
    Value m_link;
    QLabel* m_linkLabel = nullptr; // a child of the widget, but no member
    bool m_watchesSize = false;
};

} // namespace zun
