// Draws what frames the series of an x-y graph: grid lines, ticks, step labels, zero lines, outline and axis titles.
#pragma once

#include "gui/graph/XyLayout.h"

namespace zun {

void drawXyAxes(Drawing& drawing, const XyLayout& layout, const XySetting& setting);

} // namespace zun
