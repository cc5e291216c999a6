/*
 * Enters the graph tags, the gauge and the range bar in a tag table, tying each class to the name
 * that its add call gives, such as "Graph.pie" to GuiGraph_pie.
 */
#include "gui/tags/TagTable.h"
#include "gui/tags/graph/GuiGauge.h"
#include "gui/tags/graph/GuiGraph_line.h"
#include "gui/tags/graph/GuiGraph_pie.h"
#include "gui/tags/graph/GuiGraph_pipe.h"
#include "gui/tags/graph/GuiRangeBar.h"

namespace zun {

void addGraphTags(TagTable& tags)
{
    tags.add<GuiGraph_line>("Graph.line");
    tags.add<GuiGraph_bar>("Graph.bar");
    tags.add<GuiGraph_stack>("Graph.stack");
    tags.add<GuiGraph_bubble>("Graph.bubble");
    tags.add<GuiGraph_pie>("Graph.pie");
    tags.add<GuiGraph_pipe>("Graph.pipe");
    tags.add<GuiGauge>("Gauge");
    tags.add<GuiRangeBar>("RangeBar");
}

} // namespace zun
