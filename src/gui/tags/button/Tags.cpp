/*
 * Enters the buttons and the label into the tag table, tying each tag name to the class that
 * builds it.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/button/ButtonTags.h"
#include "gui/tags/button/GuiLabel.h"

namespace zun {

void addButtonTags(TagTable& tags)
{
    tags.add<GuiButton>("Button");
    tags.add<GuiButton_toggle>("Button.toggle");
    tags.add<GuiLabel>("Label");
    tags.add<GuiOption_radio>("Option.radio");
    tags.add<GuiOption_tick>("Option.tick");
}

} // namespace zun
