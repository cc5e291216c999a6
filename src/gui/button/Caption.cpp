/*
 * Measures, places and draws a caption. Both size() and arrange() start from a Block, which adds
 * up the lengths of the pieces, so the size asked for and the places given follow the same sums.
 * arrange() then works from the outside in: the block in the area, icon and text in the block,
 * mark and picture in the icon. paint() takes those places back and shortens the text to the width
 * that it was given.
 */
#include "gui/button/Caption.h"

#include <QPainter>
#include <QStyle>

namespace zun {

namespace {

constexpr int GAP = 4;
constexpr int TEXT_FLAGS = Qt::TextExpandTabs;
constexpr qreal DISABLED_OPACITY = 0.4;

QRect placed(const QSize& size, Qt::Alignment align, const QRect& area)
{
    return QStyle::alignedRect(Qt::LeftToRight, align, size, area);
}

// A gap stands only between two pieces that both have a width, so a caption with text alone starts
// at its edge.
int gapBetween(int first, int second)
{
    return first > 0 && second > 0 ? GAP : 0;
}

// The lengths of a caption's pieces, and how they add up.
struct Block {
    // A mark of 13 and a picture of 20 by 16 make an icon of 13 + 4 + 20 = 37 by 16.
    Block(const Caption& caption, const QFontMetrics& metrics, int markSize)
        : beside(!(caption.textPos & Qt::AlignHCenter)), stacked(!beside && !(caption.textPos & Qt::AlignVCenter))
    {
        const QSize picture = caption.picture.size();
        icon = {markSize + gapBetween(markSize, picture.width()) + picture.width(),
                std::max(markSize, picture.height())};
        // An empty text stays 0 by 0 and so adds neither gap nor height. The bound keeps the sums
        // of a huge text within an int.
        if (!caption.text.isEmpty())
            text = metrics.size(TEXT_FLAGS, caption.text).boundedTo({LONGEST_TEXT, LONGEST_TEXT});
        gap = gapBetween(icon.width(), text.width());
    }

    // What stands in the text's way, from side to side.
    int widthBesideText() const { return beside ? icon.width() + gap : 0; }

    // With an icon of 37 by 16 and a text of 50 by 14, the block is 91 by 16 side by side, 50 by
    // 34 stacked, and 50 by 16 with the text over the icon.
    QSize size() const
    {
        return {std::max(icon.width(), widthBesideText() + text.width()),
                stacked ? icon.height() + gap + text.height() : std::max(icon.height(), text.height())};
    }

    static constexpr int LONGEST_TEXT = 1 << 22;

    // Must be declared before `stacked`, whose initialiser reads it.
    bool beside;
    bool stacked; // neither: the text lies over the icon
    QSize icon;
    QSize text{0, 0};
    int gap;
};

// The icon goes to the side opposite the text. Side by side the two share their vertical
// alignment, so a text at the top right has its icon at the top left.
Qt::Alignment iconPosFor(Qt::Alignment textPos, const Block& block)
{
    if (block.beside)
        return (textPos & Qt::AlignLeft ? Qt::AlignRight : Qt::AlignLeft) | (textPos & Qt::AlignVertical_Mask);
    if (block.stacked)
        return Qt::AlignHCenter | (textPos & Qt::AlignTop ? Qt::AlignBottom : Qt::AlignTop);
    return Qt::AlignCenter;
}

QString fitted(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.size(TEXT_FLAGS, text).width() <= width)
        return text;
    // Eliding works on a single line, so each line is shortened on its own and the line breaks
    // survive.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(u'\n');
}

} // namespace

QSize Caption::size(const QFontMetrics& metrics, int markSize) const
{
    const QSize needed = Block(*this, metrics, markSize).size();
    // An empty caption still takes the height of one line.
    return needed.isNull() ? QSize(0, metrics.height()) : needed;
}

Caption::Places Caption::arrange(const QRect& area, const QFontMetrics& metrics, int markSize) const
{
    Block block(*this, metrics, markSize);
    // Only the text shrinks, and never below 0: in an area 60 wide, an icon of 37 and the gap of 4
    // leave 19 for it. Stacked or over the icon, it may use the full width.
    block.text.setWidth(std::min(block.text.width(), std::max(0, area.width() - block.widthBesideText())));
    const QRect whole = placed(block.size(), align, area);
    const QRect icon = placed(block.icon, iconPosFor(textPos, block), whole);
    return {placed({markSize, markSize}, Qt::AlignLeft | Qt::AlignVCenter, icon),
            placed(picture.size(), Qt::AlignRight | Qt::AlignVCenter, icon), placed(block.text, textPos, whole)};
}

void Caption::paint(QPainter& painter, const Places& places, bool enabled) const
{
    if (!picture.isNull()) {
        const qreal opacity = painter.opacity();
        // Multiplied, so that an opacity already set on the painter still counts: 0.5 becomes 0.2.
        // It is put back before the text is drawn.
        painter.setOpacity(enabled ? opacity : opacity * DISABLED_OPACITY);
        painter.drawPixmap(places.picture, picture);
        painter.setOpacity(opacity);
    }
    // The horizontal alignment arranges the lines of a text among themselves; the rectangle itself
    // is already in place.
    painter.drawText(places.text, TEXT_FLAGS | Qt::TextDontClip | (align & Qt::AlignHorizontal_Mask),
                     fitted(text, painter.fontMetrics(), places.text.width()));
}

} // namespace zun
