/*
 * Draws the grid lines, ticks and labels of a horizontal axis in one pass from left to right.
 * drawBottomAxis() offers steps to StepLabels, which remembers the labels that it has placed, and
 * the answer decides the colour of a major tick. The order matters, since a new label is checked
 * only against those placed before it.
 */
#include "gui/graph/BottomAxis.h"

#include "gui/graph/GraphMetrics.h"

namespace zun {

namespace {

using namespace GraphMetrics;

class StepLabels {
public:
    StepLabels(Drawing& drawing, const BottomAxis& bottom)
        : m_drawing(drawing), m_bottom(bottom), m_font(drawing.font())
    {}

    // False when the label is left out.
    bool place(double x, double value);

private:
    struct Shown {
        double x;
        QString text;
        QRect box;
    };

    std::optional<QRect> boxFor(double x, const QString& text) const;

    Drawing& m_drawing;
    const BottomAxis& m_bottom;
    const GraphFont& m_font;
    std::vector<Shown> m_shown;
};

bool StepLabels::place(double x, double value)
{
    const bool turned = m_bottom.turnsLabels;
    const QString text = m_bottom.formatValue(value);
    if (!m_shown.empty()) {
        const Shown& last = m_shown.back();
        // Labels take the rows in turn, so with 2 lines the distance to the last label need only
        // exceed half its width: for a width of 50, 25 pixels are too few and 26 are enough.
        // Turned labels need only the font's size.
        if (text == last.text || (x - last.x) * m_bottom.labelLines <= (turned ? m_font.size() : last.box.width()))
            return false;
    }
    const std::optional<QRect> box = boxFor(x, text);
    if (!box)
        return false;
    m_shown.push_back({x, text, *box});
    m_drawing.add({text, *box, m_font, Qt::black, Qt::AlignLeft | (turned ? Qt::AlignBottom : Qt::AlignTop), turned});
    return true;
}

// A label that the panel's edge would cut moves in, if its row has room for that.
std::optional<QRect> StepLabels::boxFor(double x, const QString& text) const
{
    const QSize size = m_font.measure(text);
    const int top = toPixel(m_bottom.grid.bottom()) + AXIS_MAJOR_MARKER_SIZE;
    // Label::paint() turns the box clockwise about this corner, so its height reaches to the left:
    // a height of 12 at x = 100 covers 94 to 106.
    if (m_bottom.turnsLabels)
        return QRect({toPixel(x) - 6 + size.height(), top}, size);

    const int lines = m_bottom.labelLines;
    const int shown = int(m_shown.size());
    const QRect box({toPixel(x) - 4, top + shown % lines * m_font.size()}, size);
    const int overhang = box.x() + box.width() - m_drawing.size().width();
    if (overhang <= 0 || shown == 0)
        return box;
    // The box at shown - lines is the last one in the same row. A box at 280 that is 30 wide
    // overhangs a drawing of 300 by 10, and may move to 270 if that last box ends before it.
    const bool hasRoom = shown < lines || m_shown[shown - lines].box.right() < box.x() - overhang;
    return hasRoom ? std::optional(box.translated(-overhang, 0)) : std::nullopt;
}

} // namespace

void drawBottomAxis(Drawing& drawing, const BottomAxis& bottom)
{
    const GraphAxis& axis = bottom.axis;
    const double y = bottom.grid.bottom();
    const bool hasMinorTicks = bottom.showMinorSteps && axis.subStepLength() >= MIN_MINOR_STEP_SIZE;
    StepLabels labels(drawing, bottom);
    for (int tick = 0; tick <= axis.lastTick(); ++tick) {
        const double x = bottom.grid.left() + axis.tickOffset(tick);
        if (bottom.showGrid)
            drawing.line({x, bottom.grid.top()}, {x, y}, {Shading::getGridColor(drawing.background())});
        drawing.line({x, y + 1}, {x, y + AXIS_MAJOR_MARKER_SIZE}, majorTick(labels.place(x, axis.tickValue(tick))));
        for (int subStep = 1; hasMinorTicks && tick < axis.lastTick() && subStep < axis.nSubSteps(); ++subStep) {
            const double minorX = bottom.grid.left() + axis.tickOffset(tick, subStep);
            drawing.line({minorX, y}, {minorX, y + AXIS_MINOR_MARKER_SIZE}, MINOR_TICK);
            if (bottom.turnsLabels)
                labels.place(minorX, axis.tickValue(tick, subStep));
        }
    }
}

} // namespace zun
