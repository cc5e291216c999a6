/*
 * Cuts 64-bit results down to what a widget can take and filters out hidden children.
 */
#include "gui/layout/LayoutManager.h"

#include <algorithm>

namespace zun {

namespace {

constexpr Length LONGEST = (1 << 24) - 1; // Qt's limit for the side of a widget

int limited(Length length, Length lowest)
{
    return int(std::clamp(length, lowest, LONGEST));
}

} // namespace

QSize limitedSize(Length width, Length height)
{
    return {limited(width, 0), limited(height, 0)};
}

// Positions may be negative, but lengths stop at 0.
QRect limitedRect(Length x, Length y, Length width, Length height)
{
    return {QPoint(limited(x, -LONGEST), limited(y, -LONGEST)), limitedSize(width, height)};
}

// Works on its own copy, so the caller's list keeps its hidden items and the order stays.
LayoutItems visibleOf(LayoutItems items)
{
    items.removeIf([](const auto& item) { return !item->isVisible(); });
    return items;
}

} // namespace zun
