// The `orientation` property of a tag whose widget has orientation() and setOrientation().
#pragma once

#include "gui/tags/PropTable.h"

namespace zun {

// Builds the table row that maps a tag's orientation between its symbol and Qt's value. Both
// lambdas cast getComp() to Widget unchecked, so the tag's component must be one. An unknown name
// is reported and leaves the widget as it was.
template <class Tag, class Widget>
PropOf<Tag> orientationProp()
{
    static const Choices<Qt::Orientation> ways{{Globals::HORIZONTAL, Qt::Horizontal},
                                               {Globals::VERTICAL, Qt::Vertical}};
    const auto get = [](Tag& self) { return ways.nameOf(static_cast<Widget*>(self.getComp())->orientation()); };
    const auto set = [](Tag& self, const PropWrite& write) {
        const QString name = write.text();
        if (const std::optional<Qt::Orientation> way = ways.find(name))
            static_cast<Widget*>(self.getComp())->setOrientation(*way);
        else
            write.error("invalid orientation: " + name);
    };
    return {Globals::ORIENTATION, Kind::Symbol, get, set};
}

} // namespace zun
