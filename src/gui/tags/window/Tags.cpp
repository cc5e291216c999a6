/*
 * Registers the window tags, each under the name that markup uses, with the class that is made for
 * it.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/window/GuiAlert.h"
#include "gui/tags/window/GuiApp.h"
#include "gui/tags/window/GuiDialog.h"

namespace zun {

void addWindowTags(TagTable& tags)
{
    tags.add<GuiAlert>("Alert");
    tags.add<GuiAlert_ync>("Alert.ync");
    tags.add<GuiApp>("App");
    tags.add<GuiDialog>("Dialog");
    tags.add<GuiFrame>("Frame");
}

} // namespace zun
