// Draws a range bar: tools, bar, ticks, thumb, and those of its four labels that have room.
#pragma once

#include "gui/range/RangeLayout.h"
#include "gui/range/RangeTools.h"

namespace zun {

struct RangeTexts {
    QString min;
    QString max;
    QString start;
    QString finish;
};

// The thickness of the label strip.
int labelRoomFor(const RangeTexts& texts, const GraphFont& font, Qt::Orientation orientation);

class RangeArtist {
public:
    RangeArtist(Drawing& drawing, const RangeLayout& layout, const RangeScale& scale)
        : m_drawing(drawing), m_layout(layout), m_scale(scale)
    {}

    void drawTools(const RangeTools& tools);
    void drawBar();
    void drawThumb(bool enabled);
    void drawLabels(const RangeTexts& texts, const QColor& ink);

private:
    // These two take the layout's coordinates.
    void drawBox(const QRect& box, const QColor& fill, const QColor& outline);
    void drawAcross(int along, int from, int to, const QColor& colour);

    void drawTicks();
    void drawLabelsInRow(const RangeTexts& texts, bool collapsed, const QColor& ink);
    void drawLabelsInColumn(const RangeTexts& texts, bool collapsed, const QColor& ink);

    Drawing& m_drawing;
    const RangeLayout& m_layout;
    const RangeScale& m_scale;
};

} // namespace zun
