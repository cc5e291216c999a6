/*
 * Paints one cell in two separate steps, its content and its border, so that a grid can finish all
 * contents before the first line. The content is clipped to the room inside the border, and the
 * look decides how it is laid out there. The lines of the border lie where the neighbours to the
 * right and below begin.
 */
#include "gui/grid/CellFace.h"

#include "gui/tags/button/ButtonTags.h"
#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QPainter>
#include <QStyleOption>

namespace zun {

namespace {

constexpr int MARGIN = 4;
constexpr int WRAPPED = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextDontClip;
constexpr int ARROW_ROOM = 18;
constexpr qreal ARROW_SIZE = 8;

void paintCaption(const CellFace& face, QPainter& painter, const QRect& area)
{
    face.caption.paint(painter, face.caption.arrange(area, painter.fontMetrics()), face.enabled);
}

void paintCombo(const CellFace& face, QPainter& painter, const QRect& area)
{
    paintCaption(face, painter, area - QMargins(MARGIN, 0, ARROW_ROOM, 0));
    // In an area 100 wide the caption ends at 82 and the arrow has the last 18 pixels. A narrower
    // area than that makes the left margin negative, so the arrow keeps its room and the clip cuts
    // it.
    drawGlyph(painter, Glyph::ArrowDown, area - QMargins(area.width() - ARROW_ROOM, 0, 0, 0), ARROW_SIZE,
              face.enabled ? Theme::MUTED_TEXT : Theme::OUTLINE);
}

void paintTick(const CellFace& face, QPainter& painter, const QRect& area, const QWidget& widget)
{
    const int markSize = widget.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    // The mark's size comes from the widget's style, so that the caption leaves just the room
    // which the indicator drawn below will fill.
    const Caption::Places places = face.caption.arrange(area - GuiOption_tick::MARGIN, painter.fontMetrics(), markSize);
    face.caption.paint(painter, places, face.enabled);

    QStyleOptionButton option;
    option.rect = places.mark;
    option.palette = widget.palette();
    option.state = face.ticked ? QStyle::State_On : QStyle::State_Off;
    option.state.setFlag(QStyle::State_Enabled, face.enabled);
    widget.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, &widget);
}

// Bounds from y 10 with a height of 20 get lines at 10 and 30, and a cell below that starts at 30
// draws on the same pixels. The added thickness fills the far corner.
void paintLines(QPainter& painter, const QRect& bounds, int thickness, const QColor& colour)
{
    for (const int y : {bounds.y(), bounds.y() + bounds.height()})
        painter.fillRect(bounds.x(), y, bounds.width() + thickness, thickness, colour);
    for (const int x : {bounds.x(), bounds.x() + bounds.width()})
        painter.fillRect(x, bounds.y(), thickness, bounds.height() + thickness, colour);
}

} // namespace

void CellFace::paintContent(QPainter& painter, const QRect& bounds, const QWidget& widget) const
{
    if (bounds.isEmpty())
        return;
    // For a width of 100 and a border of 2, the whole is 102 wide and the inside 98.
    const QRect whole = bounds.adjusted(0, 0, border, border);
    const QRect inside = whole - (QMargins() + border);
    painter.fillRect(whole, background);
    if (inside.isEmpty())
        return;
    painter.setClipRect(inside);
    painter.setFont(font);
    painter.setPen(enabled ? foreground : Theme::DISABLED_TEXT);
    const int needed = std::max(painter.fontMetrics().height(), caption.picture.height());
    // A height of 30 for text of 15 would leave 7 on each side, which is cut to 4. In a cell that
    // is too low the result is 0, not negative.
    const int spare = std::clamp((inside.height() - needed) / 2, 0, MARGIN);
    const QRect area = inside - QMargins(0, spare, 0, spare);
    // Combo and tick get the area without side margins, as they set their own.
    const QRect textArea = caption.picture.isNull() ? area - QMargins(MARGIN, 0, MARGIN, 0) : area;
    switch (look) {
    case Look::Label: paintCaption(*this, painter, textArea); break;
    case Look::Combo: paintCombo(*this, painter, area); break;
    case Look::Tick: paintTick(*this, painter, area, widget); break;
    case Look::TextArea: painter.drawText(textArea, WRAPPED, caption.text); break;
    }
    // The same painter goes on to the next cell, whose background would otherwise be cut off by
    // this clip.
    painter.setClipping(false);
}

void CellFace::paintBorder(QPainter& painter, const QRect& bounds) const
{
    if (outlined) {
        // The focus shows even on a cell without a border, as a line of 1 pixel.
        paintLines(painter, bounds, std::max(border, 1), Theme::ACCENT);
    } else if (border > 0 && edge.alpha() > 0) {
        // Blended beforehand, since most lines are drawn twice.
        const QColor ground = background.alpha() == 0 ? Theme::WINDOW : QColor(background.rgb());
        // The ground is taken as opaque, and a cell with a transparent background blends with the
        // window's colour instead.
        paintLines(painter, bounds, border, Theme::mix(ground, QColor(edge.rgb()), edge.alphaF()));
    }
}

} // namespace zun
