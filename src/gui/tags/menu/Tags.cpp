#include "gui/tags/TagTable.h"
#include "gui/tags/menu/GuiMenu.h"
#include "gui/tags/menu/GuiToolBar.h"

namespace zun {

void addMenuTags(TagTable& tags)
{
    tags.add<GuiMenu>("Menu");
    tags.add<GuiMenu_popup>("Menu.popup");
    tags.add<GuiMenuBar>("MenuBar");
    tags.add<GuiMenuItem>("MenuItem");
    tags.add<GuiMenuItem_radio>("MenuItem.radio");
    tags.add<GuiMenuItem_tick>("MenuItem.tick");
    tags.add<GuiSeparator>("Separator");
    tags.add<GuiToolBar>("ToolBar");
}

} // namespace zun
