// The four tools of a range bar's animation. What their cells show is the animation's whole state.
#pragma once

#include "gui/graph/Drawing.h"

namespace zun {

enum class ToolPicture { Speed1, Speed2, Speed3, NoLoop, Loop, Reverse, Forward, Pause };

class RangeTools {
public:
    static constexpr int TOOL_COUNT = 4;
    static constexpr int TOOL_SIZE = 12;

    ToolPicture pictureIn(int cell) const { return m_cells.at(cell); }

    bool loops() const { return m_cells[LOOP_CELL] == ToolPicture::Loop; }
    bool playsForward() const { return m_cells[FORWARD_CELL] == ToolPicture::Pause; }
    bool isPlaying() const { return playsForward() || m_cells[REVERSE_CELL] == ToolPicture::Pause; }

    // In milliseconds, from the time of a frame at normal speed.
    double frameTime(int pause) const;
    QString tooltipOf(int cell, int pause) const;

    void press(int cell);
    void pause();

private:
    enum Cell { SPEED_CELL, LOOP_CELL, REVERSE_CELL, FORWARD_CELL };

    std::array<ToolPicture, TOOL_COUNT> m_cells{ToolPicture::Speed2, ToolPicture::Loop, ToolPicture::Reverse,
                                                ToolPicture::Forward};
};

void drawToolPicture(Drawing& drawing, ToolPicture picture, const QPoint& cellCorner);

} // namespace zun
