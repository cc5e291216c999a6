// <Area.text>: many lines of text. It has the font of its container unless it was given one of its own.
#pragma once

#include "gui/dialog/TextAreaLog.h"
#include "gui/tags/text/GuiAbsText.h"

namespace zun {

class GuiArea_text final : public GuiAbsText {
public:
    static const PropTable& props();

    ZunTextArea& getTextArea() const { return widget<ZunTextArea>(); }

    // The area as a pane of the standard streams. They share it, so that their texts keep their order.
    Ref<LogArea> asLog();

    // These first bring in what has been added or printed.
    Value doProp(Env& env, Location location, const QString& name, AbsNode* value) override;
    QString getText() const override;
    void setText(const QString& text) override;

    void setParent(GuiComp* parent) override;

private:
    void catchUp() const;
    void init(Env& env) override;

    void setFont(const PropWrite& write);
    void loadFromFile(const PropWrite& write);
    void setTab(int width);
    void add(const Value& value);
    Value lineCount() const { return IntNode::create(getTextArea().lineCount()); }

    Ref<TextAreaLog> m_log;
    mutable QString m_added; // not in the area yet
    std::optional<QString> m_file;
    int m_tab = 0;
    int m_maxLines = 0;
    bool m_hasOwnFont = false;
};

} // namespace zun
