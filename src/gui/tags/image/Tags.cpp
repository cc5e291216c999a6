#include "gui/tags/TagTable.h"
#include "gui/tags/image/GuiIcon.h"
#include "gui/tags/image/GuiImage.h"

namespace zun {

void addImageTags(TagTable& tags)
{
    tags.add<GuiIcon>("Icon");
    tags.add<GuiImage>("Image");
}

} // namespace zun
