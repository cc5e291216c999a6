/*
 * Registers the filler, the plain panel and the toggle panel under their tag names.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/panel/GuiFiller.h"
#include "gui/tags/panel/GuiPanel_toggle.h"

namespace zun {

void addPanelTags(TagTable& tags)
{
    tags.add<GuiFiller>("Filler");
    tags.add<GuiPanel>("Panel");
    tags.add<GuiPanel_toggle>("Panel.toggle");
}

} // namespace zun
