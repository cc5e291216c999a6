#include "gui/tags/TagTable.h"
#include "gui/tags/map/GuiGoogleMap.h"
#include "gui/tags/map/GuiMapMarker.h"

namespace zun {

void addMapTags(TagTable& tags)
{
    tags.add<GuiGoogleMap>("GoogleMap");
    tags.add<GuiMapMarker>("MapMarker");
    tags.add<GuiMapMarker_default>("MapMarker.default");
}

} // namespace zun
