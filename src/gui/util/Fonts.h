// Fonts as scripts describe them, and those that an application brings along. A font package is a TrueType or OpenType
// file: data, of which nothing is run.
#pragma once

#include "gui/tags/PropTable.h"

#include <QFont>

namespace zun::Fonts {

struct Style {
    bool bold;
    bool italic;

    bool operator==(const Style&) const = default;
};

// `plain`, `bold`, `italic` and `boldItalic`.
const Choices<Style>& styles();

// In pixels. Any number will do: the font gets the nearest size that can be drawn.
void setSize(QFont& font, int size);

// Reads a file or an address and makes its font usable under the name. `onLoaded` runs later, from the event loop and
// guarded; after a failure of any kind it does not run, and nothing is reported.
void load(Location location, const QString& source, const QString& name, std::function<void()> onLoaded);

} // namespace zun::Fonts
