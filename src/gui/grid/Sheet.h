// Where a grid's cells lie: plain geometry, which painting, hit tests and border drags all read.
//
// It is a snapshot, and knows cells only by their places. A layout measures just the rows that have been invalidated
// since the last one, so a script that adds its rows one by one does linear work.
#pragma once

#include "gui/layout/LayoutManager.h"

#include <functional>
#include <optional>
#include <vector>

namespace zun {

class Sheet {
public:
    static constexpr int BORDER_EPSILON = 2;
    static constexpr int MIN_CELL_WIDTH = 10;
    static constexpr int MIN_CELL_HEIGHT = 10;

    struct Place {
        int row;
        int index; // among the row's cells, whatever their spans
    };

    enum class Part { Body, EastBorder, SouthBorder };

    struct Hit {
        Place place;
        Part part;
    };

    struct RowSizes {
        int height;
        std::vector<Length> widths;
    };

    // These move nothing: a new row takes no room, and a gap stays, until the next layout.
    void insertRow(int row);
    void removeRow(int row);
    void removeCell(Place place);

    void invalidate(int row);
    void invalidateAll();
    void layOut(const std::function<RowSizes(int row)>& measure);

    // With a pixel for the lines at the right and at the bottom.
    QSize size() const { return m_size; }

    // Empty for a cell that has come since the last layout.
    QRect bounds(Place place) const;

    // The cells that lie in the area or touch it, in reading order.
    std::vector<Place> placesIn(const QRect& area) const;

    // A line between two cells is the border of the earlier one. Only borders that move in `draggable` ways count.
    std::optional<Hit> hitAt(const QPoint& point, Qt::Orientations draggable) const;

    // The nearest that a drag may bring the cell's right and bottom edge.
    QPoint calcDragLimit(Place place) const;

    // Moves the border to the point, and with it all that ends on that line or lies beyond. The next layout undoes it.
    void dragCellBorder(Hit border, const QPoint& point, const QPoint& limit);

private:
    struct Span {
        int start = 0;
        int length = 0;

        int end() const { return start + length; }
    };

    struct Row {
        Span down;
        std::vector<Span> cells;
        int width = 0;
        int widestSoFar = 0; // of this row and those above it
        bool stale = true;
    };

    int rowCount() const { return int(m_rows.size()); }
    int firstRowReaching(int y) const;
    static void fill(Row& row, const RowSizes& sizes);
    static void moveEastBorder(Row& row, Span dragged, int shift);
    void moveSouthBorder(int row, int shift);
    void fitSizeToCells();

    std::vector<Row> m_rows;
    int m_settledRows = 0; // those at the top that a layout would leave as they are
    bool m_allStale = false;
    QSize m_size{1, 1};
};

} // namespace zun
