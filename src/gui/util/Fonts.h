// Fonts that an application brings along. A font package is a TrueType or OpenType file: data, of which nothing is run.
#pragma once

#include "parse/Location.h"

#include <functional>

namespace zun::Fonts {

// Reads a file or an address and makes its font usable under the name. `onLoaded` runs later, from the event loop and
// guarded; after a failure of any kind it does not run, and nothing is reported.
void load(Location location, const QString& source, const QString& name, std::function<void()> onLoaded);

} // namespace zun::Fonts
