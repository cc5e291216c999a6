#include "gui/tags/TagTable.h"
#include "gui/tags/panel/GuiPanel.h"

namespace zun {

void addPanelTags(TagTable& tags)
{
    tags.add<GuiPanel>("Panel");
}

} // namespace zun
