#include "gui/tags/TagTable.h"
#include "gui/tags/image/GuiIcon.h"

namespace zun {

void addImageTags(TagTable& tags)
{
    tags.add<GuiIcon>("Icon");
}

} // namespace zun
