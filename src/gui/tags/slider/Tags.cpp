/*
 * Registers the slider and the progress bar under their tag names.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/slider/RangeTags.h"

namespace zun {

void addSliderTags(TagTable& tags)
{
    tags.add<GuiSlider>("Slider");
    tags.add<GuiProgressBar>("ProgressBar");
}

} // namespace zun
