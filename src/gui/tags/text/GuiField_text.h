// <Field.text> and <Field.password>: one line of text.
#pragma once

#include "gui/tags/text/GuiAbsText.h"

namespace zun {

class GuiField_text : public GuiAbsText {
public:
    static const PropTable& props();

    // `center`, `west` and `east`: how the text of any field can be aligned.
    static const Choices<Qt::Alignment>& alignments();

    ZunTextField& getTextField() const { return widget<ZunTextField>(); }

protected:
    void init(Env& env) override;

private:
    void setAlign(const PropWrite& write);
};

// Only its `value` gives the text away: neither the screen nor a report does.
class GuiField_password final : public GuiField_text {
public:
    bool isPassword() const override { return true; }
    void toHtml(StrBuffer& buffer, int indent) override;

private:
    void init(Env& env) override;
};

} // namespace zun
