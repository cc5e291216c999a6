/*
 * Enters the timer and worker classes in the tag table by name.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/timer/GuiTimer.h"
#include "gui/tags/timer/GuiWorker.h"

namespace zun {

void addTimerTags(TagTable& tags)
{
    tags.add<GuiTimer>("Timer");
    tags.add<GuiWorker>("Worker");
}

} // namespace zun
