/*
 * Paints a range control: tools, bar with ticks, thumb and labels. The rectangles of m_layout have
 * x along the range and y across it, and turned() maps them to the screen, so that bar, thumb and
 * tools share their code between both orientations. Text stays upright, so the labels have one
 * method for a row and one for a column. Both place the end labels first, and the thumb's labels
 * are left out where they would run into them.
 */
#include "gui/range/RangeArtist.h"

#include "gui/graph/GraphMetrics.h"
#include "gui/graph/Shading.h"
#include "misc/Numbers.h"
#include "platform/window/Theme.h"

namespace zun {

namespace {

using Shading::GRAY;

constexpr QColor BAR_COLOR{0xd2, 0xd2, 0xd2};
constexpr QColor LIGHT_GRAY{0xee, 0xf0, 0xf4};
constexpr QColor DARK_GRAY = Theme::MUTED_TEXT;

constexpr int MARGIN = RangeLayout::MARGIN;
constexpr int BAR_THICKNESS = RangeLayout::BAR_THICKNESS;
constexpr int GRIP = BAR_THICKNESS / 2 - 1; // half a stroke's width and height
constexpr int SHORTEST_GRIPPED_THUMB = BAR_THICKNESS * 5 / 2;
constexpr int SMALLEST_TICK_SPACING = 10;

} // namespace

int labelRoomFor(const RangeTexts& texts, const GraphFont& font, Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal)
        return font.size() + 2 * MARGIN;
    // In a column the widest text decides, with one margin on the side of the bar.
    return std::max({font.width(texts.min), font.width(texts.max), font.width(texts.start), font.width(texts.finish)})
           + MARGIN;
}

void RangeArtist::drawBox(const QRect& box, const QColor& fill, const QColor& outline)
{
    const QRectF area = QRectF(m_layout.turned(box)).normalized();
    m_drawing.fill(area, fill);
    m_drawing.outline(area, {outline});
}

void RangeArtist::drawAcross(int along, int from, int to, const QColor& colour)
{
    m_drawing.line(m_layout.turned(QPoint(along, from)), m_layout.turned(QPoint(along, to)), {colour});
}

void RangeArtist::drawTools(const RangeTools& tools)
{
    const QRect& strip = m_layout.toolsRect;
    if (strip.isEmpty())
        return;
    drawBox(strip, BAR_COLOR, DARK_GRAY);
    for (int cell = 0; cell < RangeTools::TOOL_COUNT; ++cell) {
        const QPoint corner(cell * RangeTools::TOOL_SIZE, strip.y());
        // The corner alone is turned; the picture itself stays upright.
        drawToolPicture(m_drawing, tools.pictureIn(cell), m_layout.turned(corner));
        drawAcross(corner.x(), corner.y(), corner.y() + RangeTools::TOOL_SIZE, DARK_GRAY);
    }
}

void RangeArtist::drawBar()
{
    drawBox(m_layout.barRect, BAR_COLOR, GRAY);
    // A step of 0 means no ticks, and drawTicks() divides by it.
    if (m_scale.step != 0)
        drawTicks();
}

void RangeArtist::drawTicks()
{
    const QRect& bar = m_layout.barRect;
    // A length of 100 in steps of 10 on a bar of 200 gives 10 gaps of 20, hence 11 ticks. In steps
    // of 1 the gaps would be 2, too narrow, so 20 gaps of 10 take their place.
    double count = toWhole(m_scale.length() / m_scale.step);
    double spacing = count == 0 ? SMALLEST_TICK_SPACING : bar.width() / count;
    // The negation catches NaN as well as gaps that are too small or negative. It also bounds the
    // loop below, however small the step.
    if (!(spacing >= SMALLEST_TICK_SPACING)) {
        spacing = SMALLEST_TICK_SPACING;
        count = bar.width() / SMALLEST_TICK_SPACING;
    }
    const int edge = m_layout.labelsComeFirst() ? bar.y() : bar.y() + BAR_THICKNESS;
    for (int tick = 0; tick <= count; ++tick)
        drawAcross(toPixel(bar.x() + spacing * tick + 0.5), edge, edge + (m_layout.labelsComeFirst() ? -2 : 3), GRAY);
}

void RangeArtist::drawThumb(bool enabled)
{
    const QColor outline = enabled ? DARK_GRAY : GRAY;
    drawBox(m_layout.thumbRect, LIGHT_GRAY, outline);
    if (m_layout.thumbRect.width() < SHORTEST_GRIPPED_THUMB)
        return;
    const QPoint centre = toPixel(QRectF(m_layout.thumbRect).center());
    for (const int shift : {-2 * GRIP, 0, 2 * GRIP}) {
        // Turning the middle but not the stroke makes the strokes slope the same way in both
        // orientations.
        const QPoint middle = m_layout.turned(centre + QPoint(shift, 0));
        m_drawing.line(middle + QPoint(-GRIP, GRIP), middle + QPoint(GRIP, -GRIP), {outline});
    }
}

// A collapsed range has one label, in the middle of the thumb.
void RangeArtist::drawLabels(const RangeTexts& texts, const QColor& ink)
{
    const bool collapsed = m_scale.finish - m_scale.start == 1 || texts.start == texts.finish;
    if (m_layout.isHorizontal())
        drawLabelsInRow(texts, collapsed, ink);
    else
        drawLabelsInColumn(texts, collapsed, ink);
}

void RangeArtist::drawLabelsInRow(const RangeTexts& texts, bool collapsed, const QColor& ink)
{
    const GraphFont& font = m_drawing.font();
    const QRect& strip = m_layout.labelRect;
    const int room = strip.width();

    // Places are distances from the strip's start. Gives the width that the label takes.
    const auto setLabel = [&](const QString& text, bool show, double left) {
        if (show)
            m_drawing.add({text, {toPixel(strip.x() + left), strip.y(), font.width(text), strip.height()}, font, ink});
        return show ? font.width(text) : 0;
    };
    const int maxWidth = font.width(texts.max);
    // A collapsed range at an end has its own label there, so the end's label is left out. A label
    // that is not shown counts as 0 wide.
    const int forMin =
        setLabel(texts.min, font.width(texts.min) < room && !(collapsed && m_scale.start == m_scale.min), MARGIN);
    const int forMax =
        setLabel(texts.max, forMin + maxWidth < room && !(collapsed && m_scale.finish == m_scale.max), room - maxWidth);

    // With the strip at 20 and a thumb at 60 that is 40 long, finishAt is 80 and startAt is 40, or
    // 60 when collapsed.
    const int thumbLength = m_layout.thumbRect.width();
    const int finishAt = m_layout.thumbRect.x() + thumbLength - strip.x();
    const double startAt = finishAt - (collapsed ? thumbLength / 2.0 : thumbLength);
    const double halfStart = font.width(texts.start) / 2.0;
    const double halfFinish = font.width(texts.finish) / 2.0;
    // With a room of 200, end labels 20 and 30 wide and startAt at 40, a text of 16 spans 32 to
    // 48. That lies between 20 and 170, so it is shown.
    setLabel(texts.start, forMin < startAt - halfStart && startAt + halfStart < room - forMax, startAt - halfStart);
    // Needs room for all four texts, a thumb long enough to keep its two labels apart, and no
    // contact with the label of the maximum.
    setLabel(texts.finish,
             !collapsed && forMin + forMax + 2 * (halfStart + halfFinish) < room && halfStart + halfFinish < thumbLength
                 && finishAt + halfFinish < room - forMax,
             finishAt - halfFinish);
}

void RangeArtist::drawLabelsInColumn(const RangeTexts& texts, bool collapsed, const QColor& ink)
{
    const GraphFont& font = m_drawing.font();
    const QRect strip = m_layout.turned(m_layout.labelRect);
    const int room = strip.height();
    const int line = font.size();

    // Places are distances from the strip's top.
    const auto setLabel = [&](const QString& text, bool show, double top) {
        const int width = font.width(text);
        // Puts the margin between the text and the bar.
        const int left = strip.x() + (m_layout.labelsComeFirst() ? strip.width() - width - MARGIN : MARGIN);
        if (show)
            m_drawing.add({text, {left, toPixel(strip.y() + top), width, line}, font, ink});
        return show;
    };
    setLabel(texts.min, line < room, 0);
    setLabel(texts.max, 2 * line < room, room - MARGIN - line);

    const int thumbLength = m_layout.thumbRect.width();
    const int finishAt = m_layout.thumbRect.x() + thumbLength - strip.y();
    const double startAt = finishAt - (collapsed ? thumbLength / 2.0 : thumbLength);
    // The place tested is a label's middle: half a line for itself and a whole one for the end
    // label make 1.5. With lines of 12 in a room of 200 it must lie between 18 and 182.
    const auto clearsEnds = [&](double at) { return 1.5 * line < at && at < room - 1.5 * line; };
    const bool hasStart = setLabel(texts.start, clearsEnds(startAt), startAt - line / 2.0);
    // Labels whose middles are less than a line apart would overlap, and then the start label is
    // the one that stays.
    const bool overlaps = hasStart && std::abs(thumbLength) < line;
    setLabel(texts.finish, !collapsed && !overlaps && 4 * line < room && clearsEnds(finishAt), finishAt - line / 2.0);
}

} // namespace zun
