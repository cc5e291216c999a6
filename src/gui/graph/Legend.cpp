/*
 * Measures a graph's legend and draws it. A graph asks for the room first, then calls draw(),
 * which walks the entries from the origin, passes each swatch box to drawSwatch() and puts the
 * text beside it. The step between rows in draw() has to match the row height in southHeight(), or
 * the entries outgrow their room.
 */
#include "gui/graph/Legend.h"

#include "gui/graph/GraphMetrics.h"
#include "gui/graph/Shading.h"

namespace zun {

namespace {

constexpr int SWATCH_DASH = 3;

void drawSwatch(Drawing& drawing, const LegendEntry& entry, const QRectF& box)
{
    using enum LegendEntry::Swatch;
    const QPoint centre = toPixel(box.center() + QPointF(1, 1));
    const int radius = toPixel(box.width() / 2);
    switch (entry.swatch) {
    case FlatBox:
    case ShadedBox:
        drawing.fill(box, entry.swatch == FlatBox ? entry.colour : Shading::createGradientBrush(entry.colour));
        drawing.outline(box, {});
        break;
    case Bubble:
        drawing.disc(box.topLeft() + QPointF(radius, radius), radius, Shading::createRadialGradientBrush(entry.colour));
        break;
    case SolidLine:
    case DashedLine:
        drawing.line(QPointF(box.left(), centre.y()), QPointF(box.right(), centre.y()),
                     {entry.colour, 1, entry.swatch == DashedLine ? SWATCH_DASH : 0});
        break;
    case NoLine: break;
    }
    // The marker comes last so that it lies on top of the line. For NoLine it is the whole swatch.
    entry.marker.draw(drawing, {centre}, entry.colour);
}

} // namespace

int Legend::widestText(const GraphFont& font) const
{
    int widest = 0;
    for (const LegendEntry& entry : entries)
        widest = std::max(widest, font.width(entry.text));
    return widest;
}

int Legend::eastWidth(const GraphFont& font) const
{
    // A box of the widest text plus one font size, with half() free on either side, as
    // PipePlot::drawLegend() places it.
    return lay == LegendLay::East ? widestText(font) + font.size() + 2 * font.half() : 0;
}

int Legend::southHeight(LegendLay lay, size_t count, const GraphFont& font)
{
    if (lay == LegendLay::East)
        return 0;
    // At a size of 10 and a half() of 5, three entries need 45 pixels in South but 15 in
    // SouthWide.
    const double rows = lay == LegendLay::SouthWide ? 1 : double(count);
    return toPixel(rows * (font.size() + font.half()));
}

void Legend::draw(Drawing& drawing, const QPointF& origin) const
{
    const GraphFont& font = drawing.font();
    QRectF swatch(toPixel(origin), QSizeF(toPixel(1.4 * font.size()), font.size()));
    for (const LegendEntry& entry : entries) {
        if (swatch.left() > drawing.size().width() || swatch.top() > drawing.size().height())
            return;
        drawSwatch(drawing, entry, swatch);
        drawing.text(entry.text, swatch.topRight() + QPointF(font.half(), (font.size() - font.height()) / 2));
        if (lay == LegendLay::SouthWide)
            swatch.translate(swatch.width() + 3 * font.half() + font.width(entry.text), 0);
        else
            swatch.translate(0, font.size() + font.half());
    }
}

} // namespace zun
