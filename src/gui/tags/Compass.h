// The symbols by which scripts name an alignment.
#pragma once

#include "gui/tags/PropTable.h"

namespace zun {

// `center`, `north`, `northEast` and so on, each with a horizontal and a vertical alignment.
const Choices<Qt::Alignment>& compassPoints();

// A value that names none of the choices is reported and gives nothing.
std::optional<Qt::Alignment> alignmentOf(const PropWrite& write,
                                         const Choices<Qt::Alignment>& choices = compassPoints());

} // namespace zun
