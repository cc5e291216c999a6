/*
 * Breaks the visible children into lines and then places them line by line. Both passes use
 * breakIntoLines(): preferredSize() with unlimited room, which yields one line at most, and
 * layOut() with the width between the outer gaps. Each size is asked for once and kept with its
 * word.
 */
#include "gui/layout/FlowLayout.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zun {

namespace {

struct Line {
    std::vector<std::pair<LayoutItem*, QSize>> words;
    // Starts at minus one gap in a new line, so that the first word adds only its own width: with
    // gap 5, words of 30 and 40 give -5 + 35 + 45 = 75.
    Length width = 0;
    Length height = 0;
};

std::vector<Line> breakIntoLines(const LayoutItems& items, Length room, Length gap)
{
    std::vector<Line> lines;
    for (const auto& item : visibleOf(items)) {
        const QSize size = item->preferredSize();
        // A word wider than the room still gets a line, which it then has to itself unless a later
        // word has a negative effect on the width.
        if (lines.empty() || lines.back().width + gap + size.width() > room)
            lines.push_back({.width = -gap});
        Line& line = lines.back();
        line.words.emplace_back(item.get(), size);
        line.width += gap + size.width();
        line.height = std::max<Length>(line.height, size.height());
    }
    return lines;
}

} // namespace

QSize FlowLayout::preferredSize(const LayoutItems& items) const
{
    std::vector<Line> lines = breakIntoLines(items, std::numeric_limits<Length>::max(), hGap);
    // Without visible children there is no line yet. This adds an empty one, so the result is just
    // the gaps around it.
    lines.resize(1);
    return limitedSize(lines[0].width + Length(2) * hGap, lines[0].height + Length(2) * vGap);
}

void FlowLayout::layOut(const LayoutItems& items, const QRect& area)
{
    const Length room = area.width() - Length(2) * hGap;
    Length y = Length(area.y()) + vGap;
    for (const Line& line : breakIntoLines(items, room, hGap)) {
        // An overlong line has no spare room and starts at the left gap whatever the alignment.
        const Length spare = std::max<Length>(room - line.width, 0);
        const Length indent = alignment == Alignment::Right ? spare : alignment == Alignment::Center ? spare / 2 : 0;
        Length x = area.x() + indent + hGap;
        for (const auto& [item, size] : line.words) {
            item->setBounds(limitedRect(x, y + (line.height - size.height()) / 2, size.width(), size.height()));
            x += Length(size.width()) + hGap;
        }
        y += line.height + vGap;
    }
}

} // namespace zun
