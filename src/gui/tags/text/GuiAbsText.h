// The base of the text fields, the text area and the HTML view: the text as a value, editing by script, and the events
// `key`, `active`, `focus` and `soft`.
#pragma once

#include "gui/tags/GuiComp.h"
#include "gui/tags/TagRoles.h"
#include "gui/text/EditFocus.h"
#include "gui/text/TextWidgets.h"

namespace zun {

class GuiAbsText : public GuiComp, public TextRole {
public:
    static const PropTable& props();

    QString getText() const override { return m_text->getText(); }
    void setText(const QString& text) override;

    Value getValue() override { return make<StrNode>(getText()); }
    void setValue(Location, const Value& value) override { setText(value->isNull() ? QString() : value->toString()); }

    void selectAll() override { m_text->select(0, std::numeric_limits<int>::max()); }
    bool privateEvent(const QKeyEvent& event) override { return m_text->needsKey(event); }

protected:
    // In place of own().
    template <std::derived_from<TextComponent> Widget>
    Widget& ownText(Widget* widget)
    {
        m_text = widget;
        return own(widget);
    }

    void registerEvent() override;

private:
    void applyEnable(bool on) override { peer()->setEnabled(on); }
    void afterBind() override { m_text->select(0, 0); }
    bool holdsTypedText() const override { return true; }

    // Null for a field, which knows no `lineWrap`.
    MultiLineText* multiLine() const { return dynamic_cast<MultiLineText*>(m_text); }
    Value getLineWrap(Location location);
    Value setLineWrap(const PropWrite& write);

    Value getSelection() const;
    void setSelection(const Value& value);
    Value getKeyPress() const;
    void setIme(bool open);

    void keyReleased(const QKeyEvent& event);
    void focusChanged(QFocusEvent& event);

    TextComponent* m_text = nullptr;
    EditFocus m_focus;
    size_t m_hashAtFocus = 0; // of the text, to tell whether it has been changed since
    char16_t m_lastPressedKey = 0;
    bool m_listens = false;
    bool m_inKeyEvent = false;
};

} // namespace zun
