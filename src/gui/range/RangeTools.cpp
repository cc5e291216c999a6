/*
 * Turns presses on the animation's tools into new pictures, and reads the frame time and the
 * tooltips back from them. A press changes nothing but the cells, so the new state has to be asked
 * for afterwards. drawToolPicture() keeps no state and paints a single cell.
 */
#include "gui/range/RangeTools.h"

#include "gui/graph/ArcData.h"
#include "gui/graph/Shading.h"
#include "misc/Numbers.h"
#include "platform/window/Theme.h"

namespace zun {

using enum ToolPicture;

double RangeTools::frameTime(int pause) const
{
    // With a pause of 100 the three speeds give 200, 100 and 50.
    const ToolPicture speed = m_cells[SPEED_CELL];
    return pause * (speed == Speed1 ? 2 : speed == Speed2 ? 1 : 0.5);
}

QString RangeTools::tooltipOf(int cell, int pause) const
{
    switch (pictureIn(cell)) {
    case NoLoop: return "No loop animation";
    case Loop: return "Loop animation";
    case Reverse: return "Reverse play animation";
    case Forward: return "Forward play animation";
    case Pause: return "Pause animation";
    default: return numberText(frameTime(pause)) + "ms per frame";
    }
}

void RangeTools::press(int cell)
{
    // For a direction, pause() has to come first because it resets both cells; only then does the
    // pressed one turn to Pause, so the two never play at once.
    ToolPicture& picture = m_cells.at(cell);
    switch (picture) {
    case Speed1: picture = Speed2; break;
    case Speed2: picture = Speed3; break;
    case Speed3: picture = Speed1; break;
    case NoLoop: picture = Loop; break;
    case Loop: picture = NoLoop; break;
    case Reverse:
    case Forward: pause(), picture = Pause; break;
    case Pause: pause(); break;
    }
}

void RangeTools::pause()
{
    // Speed and loop keep their cells, so the animation resumes with the same settings.
    m_cells[REVERSE_CELL] = Reverse;
    m_cells[FORWARD_CELL] = Forward;
}

// The pictures are measured from the cell's corner, and keep within 2 and 11.
void drawToolPicture(Drawing& drawing, ToolPicture picture, const QPoint& cellCorner)
{
    const auto box = [&](QRect area, const QColor& colour = Theme::TEXT) {
        drawing.fill(area.translated(cellCorner), colour);
    };
    const auto triangle = [&](const QPolygonF& corners) {
        QPainterPath path;
        path.addPolygon(corners);
        drawing.figure(path, Theme::TEXT, NO_STROKE, {cellCorner});
    };
    // The speed bars are 3, 5 and 7 high and end on one line. Their colour needs Speed1 to Speed3
    // to be the first three pictures: Speed2 is 1, so bars 0 and 1 get the text colour and the
    // last is gray.
    switch (picture) {
    case Speed1:
    case Speed2:
    case Speed3:
        for (int bar = 0; bar < 3; ++bar)
            box({3 + 3 * bar, 7 - 2 * bar, 2, 3 + 2 * bar}, bar <= int(picture) ? Theme::TEXT : Shading::GRAY);
        break;
    case NoLoop:
        box({2, 6, 4, 1});
        triangle({{5, 3.5}, {9, 6.5}, {5, 9.5}});
        box({9, 3, 1, 7});
        break;
    case Loop:
        drawing.figure(ArcData{{6.5, 6.5}, 3.9, 45, 290}.outline(2.6), Theme::TEXT, NO_STROKE, {cellCorner});
        triangle({{10.7, 2}, {10.7, 6}, {6.7, 6}});
        break;
    case Reverse: triangle({{9, 3}, {3, 6.5}, {9, 10}}); break;
    case Forward: triangle({{4, 3}, {10, 6.5}, {4, 10}}); break;
    case Pause:
        box({4, 3, 2, 7});
        box({7, 3, 2, 7});
        break;
    }
}

} // namespace zun
