/*
 * Keeps rows of cells as spans, and answers where a cell lies, which cells an area touches and
 * which border a point is near. Edits mark rows as stale and lower m_settledRows; layOut() then
 * goes down from that row, measures the stale ones and stacks them. The lookups read what the last
 * layout or drag left, and count on rows that lie in order from top to bottom. A drag shifts the
 * spans directly and marks everything stale, so that the next layout puts measured sizes back.
 */
#include "gui/grid/Sheet.h"

#include <algorithm>

namespace zun {

namespace {

int limited(Length length)
{
    return limitedSize(length, 0).width();
}

// Both ends count: with an epsilon of 2, a line at 100 is near for 98 to 102.
bool isNear(int coordinate, int line)
{
    return std::abs(coordinate - line) <= Sheet::BORDER_EPSILON;
}

} // namespace

void Sheet::insertRow(int row)
{
    // Starting at the end of the row above keeps the ends in ascending order, which
    // firstRowReaching() needs even before the next layout.
    m_rows.insert(m_rows.begin() + row, {.down = {row > 0 ? m_rows[row - 1].down.end() : 0}});
    m_settledRows = std::min(m_settledRows, row);
}

void Sheet::removeRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
    // The rows that move up are not stale. The next layout gives them a new top without measuring
    // them.
    m_settledRows = std::min(m_settledRows, row);
}

void Sheet::removeCell(Place place)
{
    std::vector<Span>& cells = m_rows[place.row].cells;
    // A cell added since the last layout has no span to erase, but its row is measured again all
    // the same.
    if (place.index < std::ssize(cells))
        cells.erase(cells.begin() + place.index);
    invalidate(place.row);
}

void Sheet::invalidate(int row)
{
    m_rows[row].stale = true;
    m_settledRows = std::min(m_settledRows, row);
}

void Sheet::invalidateAll()
{
    m_allStale = true;
    // The flag alone would not do: layOut() starts at m_settledRows and would pass over the rows
    // above it.
    m_settledRows = 0;
}

// The measuring function must not insert or remove rows, because a reference into m_rows is held
// across the call.
void Sheet::layOut(const std::function<RowSizes(int)>& measure)
{
    int y = m_settledRows > 0 ? m_rows[m_settledRows - 1].down.end() : 0;
    int widest = m_settledRows > 0 ? m_rows[m_settledRows - 1].widestSoFar : 0;
    for (; m_settledRows < rowCount(); ++m_settledRows) {
        Row& row = m_rows[m_settledRows];
        if (row.stale || m_allStale)
            fill(row, measure(m_settledRows));
        row.down.start = y;
        y = limited(row.down.end());
        // The running maximum lets a later layout resume below this row without looking at those
        // above.
        row.widestSoFar = widest = std::max(widest, row.width);
    }
    m_allStale = false;
    m_size = limitedSize(widest + 1, y + 1);
}

QRect Sheet::bounds(Place place) const
{
    const Row& row = m_rows[place.row];
    if (place.index >= std::ssize(row.cells))
        return {};
    const Span across = row.cells[place.index];
    return {across.start, row.down.start, across.length, row.down.length};
}

std::vector<Sheet::Place> Sheet::placesIn(const QRect& area) const
{
    std::vector<Place> places;
    for (int row = firstRowReaching(area.top()); row < rowCount() && m_rows[row].down.start <= area.bottom(); ++row) {
        const std::vector<Span>& cells = m_rows[row].cells;
        for (int index = 0; index < std::ssize(cells); ++index) {
            if (cells[index].end() >= area.left() && cells[index].start <= area.right())
                places.push_back({row, index});
        }
    }
    return places;
}

std::optional<Sheet::Hit> Sheet::hitAt(const QPoint& point, Qt::Orientations draggable) const
{
    const auto [x, y] = point;
    // The search reaches 2 pixels out on each side, since a border can also be grabbed from beyond
    // its cell. With cells from 0 to 50 and 50 to 100, x = 51 is the first one's east border if
    // that may be dragged, otherwise the second one's body.
    for (const Place place : placesIn(QRect(point, point) + (QMargins() + BORDER_EPSILON))) {
        const Span down = m_rows[place.row].down;
        const Span across = m_rows[place.row].cells[place.index];
        if (draggable & Qt::Horizontal && y >= down.start && y <= down.end() && isNear(x, across.end()))
            return Hit{place, Part::EastBorder};
        if (draggable & Qt::Vertical && x >= across.start && x <= across.end() && isNear(y, down.end()))
            return Hit{place, Part::SouthBorder};
        if (x >= across.start && x < across.end() && y >= down.start && y < down.end())
            return Hit{place, Part::Body};
    }
    return std::nullopt;
}

// Other rows may have lines inside a cell that spans columns. No row has one inside another row.
QPoint Sheet::calcDragLimit(Place place) const
{
    const Span dragged = m_rows[place.row].cells[place.index];
    int x = dragged.start;
    // Example: the dragged cell runs from 0 to 100 and another row has lines at 30 and 60. x goes
    // to 30, then 60, and the limit is 70, so the cell from 60 to 100 keeps 10 pixels.
    for (const Row& row : m_rows) {
        for (const Span other : row.cells) {
            if (other.start >= x && other.end() < dragged.end())
                x = other.end();
        }
    }
    return {x + MIN_CELL_WIDTH, m_rows[place.row].down.start + MIN_CELL_HEIGHT};
}

void Sheet::dragCellBorder(Hit border, const QPoint& point, const QPoint& limit)
{
    // Both spans are copies, because the loop below changes the dragged row too and each row must
    // be compared with the old edges.
    const Span down = m_rows[border.place.row].down;
    const Span across = m_rows[border.place.row].cells[border.place.index];
    const int right = std::max(border.part == Part::EastBorder ? point.x() : across.end(), limit.x());
    const int bottom = std::max(border.part == Part::SouthBorder ? point.y() : down.end(), limit.y());
    for (Row& row : m_rows)
        moveEastBorder(row, across, right - across.end());
    moveSouthBorder(border.place.row, bottom - down.end());
    fitSizeToCells();
    invalidateAll();
}

// A binary search. A row that ends exactly at y counts, and below the last row the result is the
// row count.
int Sheet::firstRowReaching(int y) const
{
    return int(std::ranges::partition_point(m_rows, [y](const Row& row) { return row.down.end() < y; })
               - m_rows.begin());
}

void Sheet::fill(Row& row, const RowSizes& sizes)
{
    row.down.length = limited(sizes.height);
    row.cells.clear();
    row.width = 0;
    for (const Length width : sizes.widths) {
        row.cells.push_back({row.width, limited(width)});
        row.width = limited(row.cells.back().end());
    }
    row.stale = false;
}

// Of the cells that end on the line only the first follows it. The others have no width, and are to stay hidden.
void Sheet::moveEastBorder(Row& row, Span dragged, int shift)
{
    // Example: the line at 100 of a cell from 60 moves by 20. A cell from 100 to 150 goes to 120
    // to 170, and one from 0 to 200, which spans the line, grows to 220.
    bool followed = false;
    for (Span& cell : row.cells) {
        const bool follows = cell.end() == dragged.end() && !std::exchange(followed, true);
        if (!follows && cell.start >= dragged.end())
            cell.start = limited(cell.start + shift);
        else if (follows || (cell.start <= dragged.start && cell.end() >= dragged.end()))
            cell.length = limited(cell.length + shift);
    }
}

void Sheet::moveSouthBorder(int row, int shift)
{
    m_rows[row].down.length = limited(m_rows[row].down.length + shift);
    // Setting each top to the end above, instead of shifting it, also closes a gap that a removed
    // row left here.
    for (int below = row + 1; below < rowCount(); ++below)
        m_rows[below].down.start = limited(m_rows[below - 1].down.end());
}

void Sheet::fitSizeToCells()
{
    // Taken from the cells, since a drag does not update the widths kept in the rows.
    m_size = {1, 1};
    for (const Row& row : m_rows) {
        for (const Span cell : row.cells)
            m_size = m_size.expandedTo(limitedSize(cell.end() + 1, row.down.end() + 1));
    }
}

} // namespace zun
