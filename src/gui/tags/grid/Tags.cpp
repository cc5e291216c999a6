#include "gui/tags/TagTable.h"
#include "gui/tags/grid/GuiGrid.h"

namespace zun {

void addGridTags(TagTable& tags)
{
    tags.add<GuiCell>("Cell");
    tags.add<GuiCell_default>("Cell.default");
    tags.add<GuiColumn>("Column");
    tags.add<GuiGrid>("Grid");
    tags.add<GuiRow>("Row");
    tags.add<GuiRow_default>("Row.default");
}

} // namespace zun
