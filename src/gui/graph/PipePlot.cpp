/*
 * Lays out a graph of horizontal pipes, each a row of segments set end to end, then draws it or
 * finds the segment under a point. The constructor fixes the grid, the axis and the number of
 * label lines, and the other positions are worked out from these on demand. segmentsOf() serves
 * both draw() and ptHitsSegment(), so what is hit agrees with what is seen. Below the grid come
 * the axis labels, titleBase() and then a southern legend, and height() adds them up in that
 * order.
 */
#include "gui/graph/PipePlot.h"

#include "gui/graph/GraphMetrics.h"

namespace zun {

using namespace GraphMetrics;

namespace {

double sumWith(double sum, double value)
{
    // A NaN adds nothing. If it were added, each later sum in the row would be NaN as well.
    return std::isnan(value) ? sum : sum + value;
}

QRect withoutGap(const QRect& segment)
{
    // Gives up the leftmost pixel as the gap, so a segment one pixel wide becomes empty.
    return segment.adjusted(1, 0, 0, 0);
}

} // namespace

// Layout

ValueRange PipePlot::rangeOf(const std::vector<PipeRow>& rows)
{
    ValueRange range{.min = 0};
    for (const PipeRow& row : rows) {
        // Partial sums count too, because a negative value turns the pipe back: 5, -8 and 2 end at
        // 5, -3 and -1, so the range must reach from -3 to 5.
        for (double sum = 0; const double value : row.values)
            range.include(sum = sumWith(sum, value));
    }
    return range;
}

// The order of the members matters here: gridFor() reads m_rows and m_setting, the axis needs the
// grid's width, and the label lines need the axis and the formatter. The arguments are moved from,
// so later steps must read the members.
PipePlot::PipePlot(std::vector<PipeRow> rows, const ValueRange& range, PipeSetting setting)
    : m_rows(std::move(rows)), m_setting(std::move(setting)), m_grid(gridFor()), m_xAxis(range, m_grid.width(), false),
      m_labelLines(
          m_xAxis.labelLines([this](double value) { return m_setting.font.width(m_setting.formatValue(value)); }))
{}

int PipePlot::pitch() const
{
    // A title to the North needs a strip as thick as the pipe. At font size 10 the thickness is
    // 15, which makes the pitch 30.
    return thickness() + (m_setting.options.titlePos == PipeTitlePos::North ? thickness() : m_setting.font.half());
}

QRectF PipePlot::gridFor() const
{
    const GraphFont& font = m_setting.font;
    int left = MARGIN_ADJUST;
    if (m_setting.options.titlePos == PipeTitlePos::West) {
        for (const PipeRow& row : m_rows)
            left = std::max(left, font.width(row.title) + 2 * MARGIN_ADJUST);
    }
    const int right = std::max(MIN_RIGHT_MARGIN, m_setting.hasLegend ? m_setting.legend.eastWidth(font) : 0);
    return QRectF(left, MIN_TOP_MARGIN, toPixel(m_setting.width - left - right - font.size() / 2.0),
                  toPixel(double(m_rows.size()) * pitch() + font.half()));
}

int PipePlot::topOf(int row) const
{
    // The pipe sits at the bottom of its pitch, which leaves the room above it for the title. With
    // a pitch of 30 and a thickness of 15, row 0 starts 15 below the grid's top.
    return toPixel(m_grid.top() + (row + 1.0) * pitch() - thickness());
}

int PipePlot::titleBase() const
{
    return toPixel(m_grid.bottom()) + m_labelLines * m_setting.font.size() + BELOW_X_LABELS;
}

int PipePlot::height() const
{
    return titleBase() + MARGIN_ADJUST + m_setting.legend.southHeight(m_setting.font);
}

std::vector<QRect> PipePlot::segmentsOf(int row) const
{
    // Sums are turned into pixels, not single widths, so rounding errors don't add up and each
    // segment starts exactly where the last one ended.
    const auto xOf = [this](double sum) { return toPixel(m_grid.left() + m_xAxis.scaleValue(sum)); };
    std::vector<QRect> segments;
    for (double sum = 0; const double value : m_rows[row].values) {
        const int from = xOf(sum);
        const int to = xOf(sum = sumWith(sum, value));
        // A negative value runs to the left, hence min() and abs(). Zero and NaN values still
        // yield a rectangle, of width 0, so that indices match those of the values.
        segments.emplace_back(std::min(from, to), topOf(row), std::abs(to - from), thickness());
    }
    return segments;
}

std::optional<PipeHitPt> PipePlot::ptHitsSegment(const QPoint& point) const
{
    // This picks the row by its whole pitch, title strip included. The test of the boxes below
    // decides whether the pipe itself was hit.
    const int row = toPixel((point.y() - m_grid.top()) / pitch());
    if (m_grid.isEmpty() || row < 0 || row >= std::ssize(m_rows))
        return std::nullopt;
    const std::vector<QRect> segments = segmentsOf(row);
    for (int idx = 0; idx < std::ssize(segments); ++idx) {
        if (const QRect box = withoutGap(segments[idx]); !box.isEmpty() && box.contains(point))
            return PipeHitPt{row, idx, m_rows[row].values[idx]};
    }
    return std::nullopt;
}

// Drawing

void PipePlot::draw(Drawing& drawing, const FaceSource& faceOf) const
{
    if (m_grid.isEmpty())
        return;
    const GraphFont& font = m_setting.font;
    // The axis goes first so that its grid lines lie behind the pipes.
    drawBottomAxis(drawing, {.grid = m_grid,
                             .axis = m_xAxis,
                             .formatValue = m_setting.formatValue,
                             .labelLines = m_labelLines,
                             .showGrid = m_setting.options.showGrid});
    drawing.outline(m_grid, {});
    for (int row = 0; row < std::ssize(m_rows) && topOf(row) < FARTHEST; ++row)
        drawPipe(drawing, row, faceOf);
    if (const std::optional<QString>& title = m_setting.options.xTitle)
        drawing.text(*title, QPointF(m_grid.right() - font.width(*title), titleBase() - font.size()));
    drawLegend(drawing);
}

void PipePlot::drawPipe(Drawing& drawing, int row, const FaceSource& faceOf) const
{
    const GraphFont& font = m_setting.font;
    const QString& title = m_rows[row].title;
    const double textLine = topOf(row) + (thickness() - font.height()) / 2.0;
    if (m_setting.options.titlePos == PipeTitlePos::North)
        drawing.text(title, QPointF(m_grid.left() + 2, topOf(row) - font.size() - 5));
    else if (m_setting.options.titlePos == PipeTitlePos::West)
        drawing.text(title, {m_grid.left() - font.width(title) - 2, textLine});

    const std::vector<QRect> segments = segmentsOf(row);
    for (int idx = 0; idx < std::ssize(segments); ++idx) {
        const QRect& segment = segments[idx];
        // Has to come before faceOf(), which is to be asked only about segments with some width.
        if (segment.isEmpty())
            continue;
        const Face face = faceOf(row, idx);
        drawBox(drawing, withoutGap(segment), face.colour);
        // A title that is wider than its segment is left out. One of 30 in a segment of 50 has 20
        // to spare and starts 10 in.
        if (const int spare = segment.width() - font.width(face.title); spare >= 0)
            drawing.text(face.title, {segment.x() + spare / 2.0, textLine}, Shading::getBlackOrWhiteOn(face.colour));
    }
}

void PipePlot::drawBox(Drawing& drawing, const QRect& box, const QColor& colour) const
{
    drawing.fill(box,
                 m_setting.options.gradient ? Shading::createGradientBrush(colour, Qt::Horizontal) : QBrush(colour));
}

void PipePlot::drawLegend(Drawing& drawing) const
{
    const GraphFont& font = m_setting.font;
    const Legend& legend = m_setting.legend;
    const QPointF origin = legend.lay == LegendLay::East ? m_grid.topRight() + QPointF(font.half(), 0)
                                                         : QPointF(m_grid.left(), titleBase() + font.half() / 2);
    // Rows below the plot have one pipe's thickness of room each, and the gap between them comes out of that.
    QRect box(toPixel(origin),
              QSize(legend.widestText(font) + font.size(), thickness() - (legend.lay == LegendLay::South)));
    for (const LegendEntry& entry : legend.entries) {
        // The first entry without a valid colour ends the legend, so the coloured entries have to
        // come before it.
        if (!entry.colour.isValid() || box.x() > FARTHEST || box.y() > FARTHEST)
            return;
        drawBox(drawing, box, entry.colour);
        drawing.add({entry.text, box, font, Shading::getBlackOrWhiteOn(entry.colour), Qt::AlignCenter});
        // With a thickness of 15, South boxes are 14 high and step by 15, while East boxes are 15
        // high and step by 16.
        box.translate(legend.lay == LegendLay::SouthWide ? QPoint(box.width() + 1, 0) : QPoint(0, box.height() + 1));
    }
}

} // namespace zun
