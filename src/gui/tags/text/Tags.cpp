/*
 * Enters the text tags under their script names. GuiAbsText, the base of the areas and fields,
 * gets no name of its own.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/text/GuiArea_text.h"
#include "gui/tags/text/GuiArea_url.h"
#include "gui/tags/text/GuiField_text.h"
#include "gui/tags/text/GuiFont.h"
#include "gui/tags/text/GuiKivo_editor.h"

namespace zun {

void addTextTags(TagTable& tags)
{
    tags.add<GuiArea_text>("Area.text");
    tags.add<GuiArea_url>("Area.url");
    tags.add<GuiField_password>("Field.password");
    tags.add<GuiField_text>("Field.text");
    tags.add<GuiFont>("Font");
    tags.add<GuiKivo_editor>("Kivo.editor");
}

} // namespace zun
