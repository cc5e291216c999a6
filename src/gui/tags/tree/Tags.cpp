/*
 * Enters the tree and node classes in the tag table by name.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/tree/GuiTree.h"

namespace zun {

void addTreeTags(TagTable& tags)
{
    tags.add<GuiTree>("Tree");
    tags.add<GuiNode>("Node");
}

} // namespace zun
