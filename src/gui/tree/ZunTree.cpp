#include "gui/tree/ZunTree.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace zun {

namespace {

constexpr int EXTRA_HEIGHT = 2;
constexpr int TALLEST_ROW = 400; // the most rows must still fit an int
constexpr int PREFERRED_ROWS = 10;
constexpr int PREFERRED_COLUMNS = 12;

bool hasHandle(const TreeItem& item)
{
    return item.leaf == false;
}

} // namespace

ZunTree::ZunTree(GuiComp& tag) : ZunList(tag)
{
    setHorizontalScrollMode(ScrollPerPixel);
    connect(&rows(), &ZunListModel::modelReset, this, [this] {
        if (horizontalScrollBar()->value() == 0)
            m_widestRow = 1;
    });
}

int ZunTree::wantedRowHeight() const
{
    return m_rowHeight.value_or(rowHeight());
}

void ZunTree::setRowHeight(int height)
{
    m_rowHeight = height;
    scheduleDelayedItemsLayout();
    updateGeometry();
}

int ZunTree::rowHeight() const
{
    return std::min(m_rowHeight > 0 ? *m_rowHeight : ZunList::rowHeight() + EXTRA_HEIGHT, TALLEST_ROW);
}

// It does not follow the rows, or the form would shift at every click.
QSize ZunTree::sizeHint() const
{
    return QSize(PREFERRED_COLUMNS * indent(), PREFERRED_ROWS * rowHeight()).grownBy(contentsMargins());
}

// A wide row that has just been scrolled to brings the horizontal bar, which must not cover it.
void ZunTree::resizeEvent(QResizeEvent* event)
{
    const int bottom = visualRect(currentIndex()).bottom();
    ZunList::resizeEvent(event);
    if (bottom >= event->size().height() && bottom < event->oldSize().height())
        QMetaObject::invokeMethod(
            this, [this] { scrollTo(currentIndex()); }, Qt::QueuedConnection);
}

// Painting

// Odd, so that a column has a middle pixel.
int ZunTree::indent() const
{
    return (fontMetrics().height() + 4) | 1;
}

// Where the item's own line and handle stand.
QRect ZunTree::columnOf(const TreeItem& item, const QRect& row) const
{
    return {row.left() + 2 + item.depth * indent(), row.top(), indent(), row.height()};
}

QRect ZunTree::paintLeader(QPainter& painter, const QStyleOptionViewItem& option, int row, int contentWidth)
{
    const TreeItem* item = itemAt(row);
    if (!item)
        return option.rect;
    paintLines(painter, *item, option.rect);
    if (hasHandle(*item))
        paintHandle(painter, *item, option.rect);

    const int leader = columnOf(*item, option.rect).right() + 1 - option.rect.left();
    if (leader + contentWidth > std::max(option.rect.width(), m_widestRow)) {
        m_widestRow = leader + contentWidth;
        // Not at once: Qt would lay the rows out again for the very next one that it paints.
        QMetaObject::invokeMethod(this, &ZunTree::scheduleDelayedItemsLayout, Qt::QueuedConnection);
    }
    return option.rect.adjusted(leader, 0, 0, 0);
}

void ZunTree::paintLines(QPainter& painter, const TreeItem& item, const QRect& row) const
{
    const QColor colour = Theme::mix(Theme::DIVIDER, Theme::OUTLINE, 0.5);
    const QRect own = columnOf(item, row);
    const QPoint corner = own.center();
    const int top = item.row == 0 ? corner.y() : own.top();
    painter.fillRect(QRect(QPoint(corner.x(), top), QPoint(corner.x(), item.isLastChild() ? corner.y() : own.bottom())),
                     colour);
    painter.fillRect(QRect(corner, QPoint(own.right() - 1, corner.y())), colour);
    for (const TreeItem* above = item.parent; above->parent; above = above->parent) {
        const QRect column = columnOf(*above, row);
        if (column.right() < 0)
            break;
        if (!above->isLastChild() && column.left() < viewport()->width())
            painter.fillRect(column.center().x(), row.top(), 1, row.height(), colour);
    }
}

void ZunTree::paintHandle(QPainter& painter, const TreeItem& item, const QRect& row) const
{
    const int reach = indent() * 3 / 10;
    const QPoint middle = columnOf(item, row).center();
    const QRect box(middle - QPoint(reach, reach), middle + QPoint(reach, reach));
    const QColor mark = isEnabled() ? Theme::MUTED_TEXT : Theme::OUTLINE;
    drawBox(painter, box, 2, Theme::SURFACE, Theme::OUTLINE);
    painter.fillRect(box.left() + 3, middle.y(), box.width() - 6, 1, mark);
    if (!item.expanded)
        painter.fillRect(middle.x(), box.top() + 3, 1, box.height() - 6, mark);
}

// The mouse. A press on a handle leaves the selection alone, until it is released.

bool ZunTree::isOnHandle(const QMouseEvent& event) const
{
    const QModelIndex index = indexAt(event.position().toPoint());
    const TreeItem* item = itemAt(index.row());
    return event.button() == Qt::LeftButton && item && hasHandle(*item)
           && columnOf(*item, visualRect(index)).contains(event.position().toPoint());
}

void ZunTree::mousePressEvent(QMouseEvent* event)
{
    m_pressedHandle = isOnHandle(*event);
    if (m_pressedHandle)
        onToggle(indexAt(event->position().toPoint()).row());
    else
        ZunList::mousePressEvent(event);
}

void ZunTree::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedHandle)
        ZunList::mouseMoveEvent(event);
}

void ZunTree::mouseReleaseEvent(QMouseEvent* event)
{
    if (!std::exchange(m_pressedHandle, false))
        ZunList::mouseReleaseEvent(event);
}

// On a handle it is a second press; on the rest of a row it is the first that toggles.
void ZunTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedHandle = true;
    onToggle(indexAt(event->position().toPoint()).row());
    onDrill();
}

// Keys

void ZunTree::keyPressEvent(QKeyEvent* event)
{
    rows().catchUp();
    const TreeItem* item = itemAt(currentIndex().row());
    if (item && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
        stepAcross(*item, event->key() == Qt::Key_Right);
    else
        ZunList::keyPressEvent(event);
}

// Right opens a node and then enters it; Left closes it and then goes to its parent.
void ZunTree::stepAcross(const TreeItem& item, bool inward)
{
    if (item.expanded != inward)
        return onToggle(item.row);
    const TreeItem* target = !inward ? item.parent : item.children.empty() ? nullptr : item.children.front();
    if (target && target->row >= 0)
        selectionModel()->setCurrentIndex(rows().index(target->row), QItemSelectionModel::ClearAndSelect);
}

} // namespace zun
