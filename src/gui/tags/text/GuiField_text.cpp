/*
 * Sets up the one-line text field and its password variant, and adds the width in columns and the
 * alignment to the properties of GuiAbsText. One set of names serves for both reading and writing
 * the alignment. The password field takes over the ordinary setup and then masks what is typed,
 * and its HTML gets a fixed blank in place of the text.
 */
#include "gui/tags/text/GuiField_text.h"

#include "gui/GuiUtil.h"
#include "gui/tags/Compass.h"

namespace zun {

const PropTable& GuiField_text::props()
{
    const auto getCols = [](GuiField_text& self) { return self.getTextField().columns(); };
    const auto setCols = [](GuiField_text& self, int columns) { self.getTextField().setColumns(columns); };
    const auto getAlign = [](GuiField_text& self) { return alignments().nameOf(self.getTextField().alignment()); };
    // clang-format off
    static const auto table = extend<GuiField_text>(GuiAbsText::props(), {
        {Globals::COLS, Kind::Int, getCols, setCols},
        {Globals::ALIGN, Kind::Symbol, getAlign, &GuiField_text::setAlign},
    });
    // clang-format on
    return table;
}

const Choices<Qt::Alignment>& GuiField_text::alignments()
{
    // West and east add vertical centring, which AlignCenter already includes, so the choice moves
    // the text sideways only.
    static const Choices<Qt::Alignment> choices{{Globals::CENTER, Qt::AlignCenter},
                                                {Globals::WEST, Qt::AlignLeft | Qt::AlignVCenter},
                                                {Globals::EAST, Qt::AlignRight | Qt::AlignVCenter}};
    return choices;
}

void GuiField_text::init(Env&)
{
    ownText(new ZunTextField);
    peer()->setForeground(GuiUtil::FIELD_FOREGROUND);
}

void GuiField_text::setAlign(const PropWrite& write)
{
    // Without a matching alignment the field keeps the one it has.
    if (const std::optional<Qt::Alignment> alignment = alignmentOf(write, alignments()))
        getTextField().setAlignment(*alignment);
}

void GuiField_password::toHtml(StrBuffer& buffer, int indent)
{
    htmlIndent(buffer, indent);
    buffer.append(HTML_BLANK);
}

void GuiField_password::init(Env& env)
{
    // The base has to run first, since it creates the field whose echo mode is set next.
    GuiField_text::init(env);
    getTextField().setEchoMode(QLineEdit::Password);
}

} // namespace zun
