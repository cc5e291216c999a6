/*
 * Maps the compass symbols of scripts to pairs of Qt alignment flags, and looks up a written
 * property value in such a table, refusing one that it does not find.
 */
#include "gui/tags/Compass.h"

#include "Globals.h"

namespace zun {

const Choices<Qt::Alignment>& compassPoints()
{
    using namespace Globals;
    // Built at the first call and kept from then on, so callers may hold the returned reference.
    static const Choices<Qt::Alignment> points{
        {CENTER, Qt::AlignHCenter | Qt::AlignVCenter}, {NORTH, Qt::AlignHCenter | Qt::AlignTop},
        {SOUTH, Qt::AlignHCenter | Qt::AlignBottom},   {EAST, Qt::AlignRight | Qt::AlignVCenter},
        {WEST, Qt::AlignLeft | Qt::AlignVCenter},      {NORTH_EAST, Qt::AlignRight | Qt::AlignTop},
        {NORTH_WEST, Qt::AlignLeft | Qt::AlignTop},    {SOUTH_EAST, Qt::AlignRight | Qt::AlignBottom},
        {SOUTH_WEST, Qt::AlignLeft | Qt::AlignBottom}};
    return points;
}

std::optional<Qt::Alignment> alignmentOf(const PropWrite& write, const Choices<Qt::Alignment>& choices)
{
    const std::optional<Qt::Alignment> alignment = choices.find(write.text());
    if (!alignment)
        write.refuse("invalid alignment: ");
    return alignment;
}

} // namespace zun
