// <Area.text>: many lines of text. It has the font of its container unless it was given one of its own.
#pragma once

#include "gui/tags/text/GuiAbsText.h"

namespace zun {

class GuiArea_text final : public GuiAbsText, public TextAreaRole {
public:
    static const PropTable& props();

    ZunTextArea& getTextArea() const override { return widget<ZunTextArea>(); }
    void setParent(GuiComp* parent) override;

private:
    void init(Env& env) override;

    void setFont(const PropWrite& write);
    void loadFromFile(const PropWrite& write);
    void setTab(int width);
    void add(const Value& value);
    Value lineCount() const { return IntNode::create(getTextArea().lineCount()); }

    std::optional<QString> m_file;
    int m_tab = 0;
    int m_maxLines = 0;
    bool m_hasOwnFont = false;
};

} // namespace zun
