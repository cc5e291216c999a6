/*
 * Registers the two list tags and the combo under their tag names.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/list/GuiCombo.h"
#include "gui/tags/list/GuiList_tick.h"

namespace zun {

void addListTags(TagTable& tags)
{
    tags.add<GuiList>("List");
    tags.add<GuiList_tick>("List.tick");
    tags.add<GuiCombo>("Combo");
}

} // namespace zun
