// Where the pipes of a pipe graph lie, and how they are drawn. The rows decide the height, so only a width is given.
#pragma once

#include "gui/graph/BottomAxis.h"
#include "gui/graph/Legend.h"

namespace zun {

enum class PipeTitlePos { North, West, None };

struct PipeRow {
    QString title;
    std::vector<double> values;
};

struct PipeHitPt {
    int pipe;
    int segment;
    double value;
};

struct PipeOptions {
    PipeTitlePos titlePos = PipeTitlePos::North;
    bool showGrid = false;
    bool gradient = true;
    std::optional<QString> xTitle;
};

struct PipeSetting {
    int width = 0;
    GraphFont font;
    PipeOptions options;
    bool hasLegend = false;
    Legend legend; // an entry without a colour takes room, but is not drawn
    std::function<QString(double)> formatValue;
};

class PipePlot {
public:
    struct Face {
        QColor colour;
        QString title;
    };

    // It is asked only about the segments that can be seen.
    using FaceSource = std::function<Face(int row, int segment)>;

    // From 0 to wherever any segment ends.
    static ValueRange rangeOf(const std::vector<PipeRow>& rows);

    PipePlot(std::vector<PipeRow> rows, const ValueRange& range, PipeSetting setting);

    const QRectF& grid() const { return m_grid; }
    const GraphAxis& xAxis() const { return m_xAxis; }
    int height() const;

    std::optional<PipeHitPt> ptHitsSegment(const QPoint& point) const;

    void draw(Drawing& drawing, const FaceSource& faceOf) const;

private:
    int thickness() const { return 3 * m_setting.font.size() / 2; }
    int pitch() const;
    QRectF gridFor() const;
    int topOf(int row) const;
    int titleBase() const;

    // With the gap that parts each from the one before. One of value 0 has no width.
    std::vector<QRect> segmentsOf(int row) const;

    void drawPipe(Drawing& drawing, int row, const FaceSource& faceOf) const;
    void drawBox(Drawing& drawing, const QRect& box, const QColor& colour) const;
    void drawLegend(Drawing& drawing) const;

    std::vector<PipeRow> m_rows;
    PipeSetting m_setting;
    QRectF m_grid;
    GraphAxis m_xAxis;
    int m_labelLines;
};

} // namespace zun
