/*
 * Enters the two choosers into the tag table under their tag names.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/chooser/ChooserTags.h"

namespace zun {

void addChooserTags(TagTable& tags)
{
    tags.add<GuiFileChooser>("FileChooser");
    tags.add<GuiColorChooser>("ColorChooser");
}

} // namespace zun
