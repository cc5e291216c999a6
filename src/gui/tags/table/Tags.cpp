/*
 * Enters the table tag under the name scripts use for it.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/table/GuiTable.h"

namespace zun {

void addTableTags(TagTable& tags)
{
    tags.add<GuiTable>("Table");
}

} // namespace zun
