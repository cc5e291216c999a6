/*
 * Registers the layout tags by name: the plain entry uses GuiLayout itself, while horizontal and
 * vertical are one template with two axes.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/layout/LayoutTags.h"

namespace zun {

void addLayoutTags(TagTable& tags)
{
    tags.add<GuiLayout>("Layout");
    tags.add<GuiLayout_border>("Layout.border");
    tags.add<GuiLayout_card>("Layout.card");
    tags.add<GuiLayout_flow>("Layout.flow");
    tags.add<GuiLayout_grid>("Layout.grid");
    tags.add<GuiLayout_gridBag>("Layout.gridBag");
    tags.add<GuiLayout_horizontal>("Layout.horizontal");
    tags.add<GuiLayout_vertical>("Layout.vertical");
}

} // namespace zun
