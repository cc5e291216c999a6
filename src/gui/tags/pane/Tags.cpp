/*
 * Registers the pane tags, and with them the tab, which a script writes as a tag of its own inside
 * a tabbed pane or an accordion.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/pane/GuiPane_accordion.h"
#include "gui/tags/pane/GuiPane_scroll.h"
#include "gui/tags/pane/GuiPane_split.h"
#include "gui/tags/pane/GuiPane_tabbed.h"
#include "gui/tags/pane/GuiTab.h"

namespace zun {

void addPaneTags(TagTable& tags)
{
    tags.add<GuiPane_accordion>("Pane.accordion");
    tags.add<GuiPane_scroll>("Pane.scroll");
    tags.add<GuiPane_split>("Pane.split");
    tags.add<GuiPane_tabbed>("Pane.tabbed");
    tags.add<GuiTab>("Tab");
}

} // namespace zun
