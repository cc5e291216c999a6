#include "gui/tags/TagTable.h"
#include "gui/tags/graph/GuiGraph_line.h"

namespace zun {

void addGraphTags(TagTable& tags)
{
    tags.add<GuiGraph_line>("Graph.line");
    tags.add<GuiGraph_bar>("Graph.bar");
    tags.add<GuiGraph_stack>("Graph.stack");
    tags.add<GuiGraph_bubble>("Graph.bubble");
}

} // namespace zun
