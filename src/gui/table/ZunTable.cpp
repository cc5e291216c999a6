/*
 * Lays the rows of a table out, paints them and turns presses and keys into calls on the tag. The
 * model given to Qt carries two counts, while the cells' contents are fetched from the tag:
 * paintEvent() first has it prepare the exposed cells and then paints from what was prepared.
 * Mouse and key handlers let Qt change the selection first, which raises a flag, and report to the
 * tag last. Changes of shape take the selected rows out as numbers, reset the selection, alter the
 * model and put the rows back.
 */
#include "gui/table/ZunTable.h"

#include "gui/list/RowSelection.h"
#include "gui/tags/button/ButtonTags.h"
#include "gui/tags/table/GuiTable.h"
#include "platform/window/Theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace zun {

namespace {

constexpr int TALLEST_ROW = 100'000;
constexpr int TALLEST_CONTENT = 2'000'000'000; // Qt's positions are ints
constexpr int FEWEST_HINTED_ROWS = 3;
constexpr QSize SMALLEST_HINT(75, 0);
constexpr QSize LARGEST_HINT(4000, 4000);

} // namespace

// Its texts serve only screen readers, and so are those that show.
class ZunTable::Shape final : public QAbstractTableModel {
public:
    // The table is the parent, so Qt deletes the shape along with it.
    explicit Shape(ZunTable& table) : QAbstractTableModel(&table), m_table(table) {}

    // A valid parent would be a cell, and cells have no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Roles other than the text get an empty answer without troubling the tag. So does a cell
        // that has not been prepared, so that Qt's questions never start the script from here.
        const Ref<GuiTable> tag = role == Qt::DisplayRole ? m_table.m_tag.lock() : nullptr;
        const ZunTableCell* cell = tag ? tag->getShownCells().find(index.row(), index.column()) : nullptr;
        return cell ? cell->text : QVariant();
    }

    QVariant headerData(int column, Qt::Orientation direction, int role) const override
    {
        const Ref<GuiTable> tag = role == Qt::DisplayRole ? m_table.m_tag.lock() : nullptr;
        return tag && direction == Qt::Horizontal ? tag->getModel().getColTitle(column) : QVariant();
    }

    // A reset would take the view back to its top.
    void setRowCount(int count)
    {
        // Going from 3 rows to 5 inserts rows 3 to 4, and going back removes the same two. An
        // equal count tells Qt nothing. The count has to change between the begin and the end
        // call, as Qt reads it on both sides.
        if (count > m_rows) {
            beginInsertRows({}, m_rows, count - 1);
            m_rows = count;
            endInsertRows();
        } else if (count < m_rows) {
            beginRemoveRows({}, count, m_rows - 1);
            m_rows = count;
            endRemoveRows();
        }
    }

    void replaceColumns(int count)
    {
        // All the old columns go even when the count stays the same, so that the header starts
        // afresh, without the order the user had dragged them into. Both steps are skipped at
        // zero, as Qt takes no empty range.
        if (m_columns > 0) {
            beginRemoveColumns({}, 0, m_columns - 1);
            m_columns = 0;
            endRemoveColumns();
        }
        if (count > 0) {
            beginInsertColumns({}, 0, count - 1);
            m_columns = count;
            endInsertColumns();
        }
    }

private:
    ZunTable& m_table;
    int m_rows = 0;
    int m_columns = 0;
};

ZunTable::ZunTable(GuiTable& tag) : m_tag(&tag), m_shape(new Shape(*this)), m_header(new ZunTableHeader(tag))
{
    // This call makes the connections that are cut below, so it has to come first.
    setHorizontalHeader(m_header);
    setModel(m_shape);
    // Qt would select the column, or measure all its cells.
    disconnect(m_header, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(m_header, SIGNAL(sectionEntered(int)), this, nullptr);
    disconnect(m_header, SIGNAL(sectionHandleDoubleClicked(int)), this, nullptr);
    // Moving a column shifts the edited cell without scrolling, so the editor has to be placed
    // again.
    connect(m_header, &QHeaderView::sectionMoved, this, &ZunTable::updateEditorGeometries);

    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // No row may get a height of its own, since cellsIn() finds rows by dividing by the one
    // default height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setCornerButtonEnabled(false);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionBehavior(SelectRows);
    setMultiple(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    horizontalScrollBar()->setSingleStep(DEFAULT_ROW_HEIGHT);
    applyRowHeight(0);
}

// Shape

// Qt would move the selection off a row that goes, onto its neighbour.
void ZunTable::setRowCount(int count)
{
    // Rows are kept as numbers because the reset forgets them, and it does so without a signal.
    // With rows 2 and 7 selected and a new count of 5, row 2 is selected again and row 7 is
    // dropped.
    const std::vector<int> selected = selectedRows();
    selectionModel()->reset();
    // The coming count is passed in, as the model still holds the old one here.
    applyRowHeight(count);
    m_shape->setRowCount(count);
    selectRows(selected);
    updateGeometries();
    updateGeometry();
}

void ZunTable::rebuildColumns(const std::vector<std::optional<int>>& widths)
{
    const std::vector<int> selected = selectedRows();
    selectionModel()->reset();
    // A column number means nothing once the columns are others.
    m_selectedColumn.reset();
    m_shape->replaceColumns(static_cast<int>(widths.size()));
    // The widths follow the new columns, since the header can size only sections that exist.
    m_header->setWidths(widths);
    selectRows(selected);
    updateGeometries();
    updateGeometry();
}

void ZunTable::setAllRowHeights(int height)
{
    // The number is kept as given, for getRowHeight(). What is shown is a limited copy of it,
    // worked out anew whenever the count changes.
    m_rowHeight = height;
    applyRowHeight(countRows());
    updateGeometries();
    updateGeometry();
    viewport()->update();
}

void ZunTable::applyRowHeight(int rowCount)
{
    // All rows together must fit into an int of pixels: 1,000,000 rows may be 2,000 high each at
    // the most, while a single row may reach 100,000. No rows count as one, which avoids a
    // division by zero. A height of 0 or less becomes 1, so that cellsIn() and scrollToRow() can
    // divide by it.
    const int height = std::clamp(m_rowHeight, 1, std::min(TALLEST_ROW, TALLEST_CONTENT / std::max(rowCount, 1)));
    if (height != verticalHeader()->defaultSectionSize())
        verticalHeader()->setDefaultSectionSize(height);
    verticalScrollBar()->setSingleStep(height);
}

void ZunTable::setRowColour(bool odd, const QColor& colour)
{
    m_rowColours[odd] = colour;
    viewport()->update();
}

QSize ZunTable::sizeHint() const
{
    // This may change the number of rows, so it comes before they are counted.
    m_tag.guarded(&GuiTable::countIfPending);
    // An empty table of 20 pixel rows asks for 3 * 20 = 60 pixels below its header. The upper
    // limit also keeps the product below from overflowing.
    const int rows = std::clamp(countRows(), FEWEST_HINTED_ROWS, LARGEST_HINT.height());
    const QSize content(m_header->ownLength(),
                        m_header->sizeHint().height() + rows * verticalHeader()->defaultSectionSize());
    return content.expandedTo(SMALLEST_HINT).boundedTo(LARGEST_HINT) + 2 * QSize(frameWidth(), frameWidth());
}

// Geometry

ZunTable::Block ZunTable::cellsIn(const QRect& area) const
{
    const int height = verticalHeader()->defaultSectionSize();
    // Gives the row at a height in the viewport, held between 0 and the count. With rows of 20
    // pixels scrolled by 50, y = 0 lies in row 2.
    const auto rowsAbove = [&](int y) { return std::clamp((y + verticalOffset()) / height, 0, countRows()); };
    // The end is exclusive, hence the extra height. In the same example an area from 0 to 99 gives
    // (0 + 50) / 20 = 2 and (99 + 20 + 50) / 20 = 8, so rows 2 to 7. The maximum is for an empty
    // area, whose bottom lies above its top.
    Block block{{rowsAbove(area.top()), rowsAbove(std::max(area.bottom(), area.top()) + height)}, {}};
    // Goes from left to right as the columns stand, but collects their own numbers. Right of the
    // last column visualIndexAt() gives -1 and the loop does not start. Columns of no width are
    // left out.
    for (int place = m_header->visualIndexAt(area.left()); place >= 0 && place < m_header->count(); ++place) {
        const int column = m_header->logicalIndex(place);
        if (columnViewportPosition(column) > area.right())
            break;
        if (columnWidth(column) > 0)
            block.columns.push_back(column);
    }
    return block;
}

QModelIndex ZunTable::cellAt(const QPoint& point) const
{
    // During a drag the pointer may be outside, where indexAt() could still name a cell that is
    // scrolled out of sight.
    return viewport()->rect().contains(point) ? indexAt(point) : QModelIndex();
}

// With the grid lines at its right and bottom.
QRect ZunTable::cellBounds(int row, int column) const
{
    return {columnViewportPosition(column), rowViewportPosition(row), columnWidth(column), rowHeight(row)};
}

void ZunTable::scrollToRow(int row)
{
    // A hidden table has no dependable size, so the row waits for showEvent(). A call on a visible
    // table drops a row that was still waiting.
    m_rowToReveal = isVisible() ? std::nullopt : std::optional(row);
    if (m_rowToReveal || !model()->hasIndex(row, 0))
        return;
    // Qt may have put off its layout, and the positions read below would be old ones.
    executeDelayedItemsLayout();
    const int column = m_header->logicalIndex(0);
    const QRect view = viewport()->rect();
    const QRect cell = cellBounds(row, column);
    if (cell.intersects(view))
        return;
    const int rowsInView = view.height() / cell.height();
    // scrollTo() moves no further than it must and leaves its target at the edge. So the target
    // lies half a view beyond the row, in the direction of travel. If 10 rows fit and row 50 is
    // below the view, row 55 is brought to the bottom edge and row 50 ends up near the middle.
    const double target = row + (cell.center().y() < view.center().y() ? -0.5 : 0.5) * rowsInView;
    scrollTo(model()->index(std::clamp(static_cast<int>(target), 0, countRows() - 1), column));
}

// Painting

void ZunTable::paintEvent(QPaintEvent* event)
{
    // The reference keeps the tag alive while the script is asked for the cells.
    const Ref<GuiTable> tag = m_tag.lock();
    if (!tag)
        return;
    // The script runs here, before a painter is open. The block is worked out afterwards, from the
    // shape as it is by then.
    tag->guarded([&] { tag->getShownCells().prepare(event->rect()); });
    QPainter painter(viewport());
    const Block block = cellsIn(event->rect());
    for (const int row : block.rows)
        paintRow(painter, *tag, row, block.columns);
}

void ZunTable::paintRow(QPainter& painter, const GuiTable& tag, int row, const std::vector<int>& columns) const
{
    // The row of an edit is only tinted, or the editor's selected text would be lost in it.
    const bool edited = m_editor && row == m_editedRow;
    const bool selected = !edited && selectionModel()->isSelected(model()->index(row, 0));
    const bool current = row == currentIndex().row() && hasFocus();
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor usual = edited ? Theme::mix(highlight, Theme::SURFACE, 0.82) : getRowColour(row % 2);
    const QColor background = selected ? highlight : usual;
    const QColor line = selected ? Theme::mix(background, Theme::SURFACE, 0.2) : Theme::DIVIDER;
    for (const int column : columns) {
        const QRect bounds = cellBounds(row, column);
        // The last pixel column and row of the bounds belong to the grid lines.
        const QRect inside = bounds.adjusted(0, 0, -1, -1);
        painter.fillRect(bounds.right(), bounds.top(), 1, bounds.height(), line);
        painter.fillRect(bounds.left(), bounds.bottom(), bounds.width(), 1, line);
        // The editor need not fill its cell, as a tick box may start further in. So the cell is
        // cleared and its own content is not drawn around the editor.
        if (edited && column == m_editedColumn) {
            painter.fillRect(inside, Theme::SURFACE);
            continue;
        }
        painter.fillRect(inside, background);
        if (const ZunTableCell* cell = tag.getShownCells().find(row, column))
            cell->paint(painter, *this, inside, selected);
        // Within a selected row the box marks the one cell whose column is selected.
        if (current && selected && column == m_selectedColumn)
            drawBox(painter, inside.adjusted(1, 1, -1, -1), 0, Qt::transparent, Theme::SURFACE);
    }
    // A current row that is not selected gets a frame over its whole length, and only once the
    // user has moved the focus by key.
    if (current && !selected && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        const QRect whole(-horizontalOffset(), rowViewportPosition(row), m_header->length(), rowHeight(row));
        drawBox(painter, whole, 0, Qt::transparent, Theme::mix(Theme::ACCENT, Theme::SURFACE, 0.4));
    }
}

void ZunTable::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    m_tag.guarded([](GuiTable& tag) {
        tag.recount();
        tag.getShownCells().invalidate();
    });
    // By then the table has its size.
    const auto reveal = [this] {
        // Looked up when the call runs, since the row may have been dropped by then. If the table
        // has been hidden again, scrollToRow() simply keeps it for the next time.
        if (m_rowToReveal)
            scrollToRow(*m_rowToReveal);
    };
    QMetaObject::invokeMethod(this, reveal, Qt::QueuedConnection);
}

// The editor

void ZunTable::showEditor(QWidget& editor, int row, int column)
{
    // Row and column must be set before updateEditorGeometries(), which places the editor by them.
    m_editedRow = row;
    m_editedColumn = column;
    m_editor = &editor;
    // A new parent leaves the widget hidden, and it is not shown here.
    editor.setParent(viewport());
    // Just before the table, so that an editor that passes the focus on gives it back.
    setTabOrder(this, &editor);
    setTabOrder(&editor, this);
    updateEditorGeometries();
    viewport()->update();
}

void ZunTable::forgetEditor()
{
    // Only the table's pointer goes. The widget stays a child of the viewport, neither hidden nor
    // deleted.
    m_editor = nullptr;
    viewport()->update();
}

void ZunTable::updateEditorGeometries()
{
    // The pointer also becomes null by itself when the editor is destroyed.
    const Ref<GuiTable> tag = m_editor ? m_tag.lock() : nullptr;
    if (!tag)
        return;
    QRect bounds = cellBounds(m_editedRow, m_editedColumn);
    // A tick box stays where the cell showed its own.
    const ZunTableCell* cell = tag->getShownCells().find(m_editedRow, m_editedColumn);
    if (const auto* box = cell ? dynamic_cast<const ZunCheckBox*>(m_editor.data()) : nullptr) {
        bounds.adjust(0, 0, -1, -1);
        const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth);
        // The widget keeps a margin left of its box, so it has to begin that much earlier. If the
        // cell's box stood at x = 104 and the margin is 4, the widget begins at 100.
        if (box->caption().align & Qt::AlignLeft)
            bounds.setLeft(cell->leaderBounds(bounds, {side, side}).left() - box->margin().left());
    }
    m_editor->setGeometry(bounds);
}

void ZunTable::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    updateEditorGeometries();
}

// Selection

std::vector<int> ZunTable::selectedRows() const
{
    return RowSelection::of(*this);
}

void ZunTable::selectRows(const std::vector<int>& rows)
{
    RowSelection::replace(*this, rows);
}

void ZunTable::setSelectedColumn(std::optional<int> column)
{
    m_selectedColumn = column;
    if (column && currentIndex().isValid()) {
        // Otherwise the view would hear of a new current cell and might scroll to it. With the
        // signals blocked, the repaint has to be asked for below. NoUpdate leaves the selected
        // rows alone.
        const QSignalBlocker quietly(selectionModel());
        selectionModel()->setCurrentIndex(currentIndex().siblingAtColumn(*column), QItemSelectionModel::NoUpdate);
    }
    viewport()->update();
}

void ZunTable::selectionChanged(const QItemSelection&, const QItemSelection&)
{
    m_selectionChanged = true;
}

void ZunTable::followCurrentColumn()
{
    // The column follows the current cell only in an editable table with a selection. In other
    // cases it stays as it was.
    const Ref<GuiTable> tag = m_tag.lock();
    if (tag && tag->getEditable() && selectionModel()->hasSelection() && currentIndex().isValid())
        setSelectedColumn(currentIndex().column());
}

void ZunTable::reportSelection()
{
    // The flag is cleared before the call, so that a script that leads back here does not have the
    // same change reported twice.
    if (std::exchange(m_selectionChanged, false))
        m_tag.guarded(&GuiTable::selectionChanged);
}

// Mouse and keys

// What a press beside the cells means is the tag's matter.
void ZunTable::mousePressEvent(QMouseEvent* event)
{
    const Ref<GuiTable> tag = m_tag.lock();
    const QModelIndex cell = cellAt(event->pos());
    const ZunTableCell* shown = tag ? tag->getShownCells().find(cell.row(), cell.column()) : nullptr;
    m_press.reset();
    // A double click that is handed on to this method has another type and is not kept, so the
    // release after it makes no second click. A press beside the cells is kept, with an invalid
    // index. All this is noted before Qt handles the press, which may scroll. The identity goes
    // along because the row number may stand for another row by the time of the release.
    if (event->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress)
        m_press = {event->pos(), cell, shown ? shown->rowIdentity : 0};
    if (!cell.isValid())
        return;
    QTableView::mousePressEvent(event);
    followCurrentColumn();
    reportSelection();
}

void ZunTable::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only after a left press that began on a cell.
    if (!m_press || !m_press->cell.isValid())
        return;
    QTableView::mouseMoveEvent(event);
    followCurrentColumn();
    reportSelection();
}

void ZunTable::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is used up before the tag is told of anything, whatever its scripts do.
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    QTableView::mouseReleaseEvent(event);
    reportSelection();
    if (!press || event->button() != Qt::LeftButton)
        return;
    // The press may have scrolled another cell under a pointer that has not moved.
    const bool stayed = (event->pos() - press->position).manhattanLength() < QApplication::startDragDistance() / 2;
    // A pointer that has wandered still clicks if it is released over the same cell. Two invalid
    // indexes are equal, so pressing and releasing beside the cells is a click too.
    if (!stayed && cellAt(event->pos()) != press->cell)
        return;
    // With Shift or Ctrl the user is adding to the selection, so no edit starts. In a table of
    // single selection these keys make no difference.
    const bool extends = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier) && isMultiple();
    m_tag.guarded([&](GuiTable& tag) {
        if (press->cell.isValid() && !extends)
            tag.editCell(press->cell.row(), press->cell.column(), press->rowIdentity);
        tag.clicked(press->cell);
    });
}

void ZunTable::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Noted first, since the press below may scroll or run scripts.
    const bool onCell = cellAt(event->pos()).isValid();
    // The first click may have taken the cell out of the selection, with Ctrl for instance. The
    // press selects it before the tag hears of the double click.
    if (onCell && !selectionModel()->isSelected(cellAt(event->pos())))
        mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_tag.guarded([=](GuiTable& tag) { tag.doubleClicked(onCell); });
}

void ZunTable::keyPressEvent(QKeyEvent* event)
{
    QTableView::keyPressEvent(event);
    followCurrentColumn();
    reportSelection();
}

} // namespace zun
