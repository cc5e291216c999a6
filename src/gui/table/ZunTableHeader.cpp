/*
 * Sizes the columns of a table, paints their headings and passes clicks on them to the tag. The
 * widths are kept by column number, while the layout walks the columns by their place on the
 * screen. With automatic sizing the kept widths act as shares of the visible width. The header's
 * own resizing raises a flag, so that the signals it causes are not taken for the user's dragging.
 */
#include "gui/table/ZunTableHeader.h"

#include "gui/tags/table/GuiTable.h"
#include "misc/ScopedValue.h"

#include <QMouseEvent>
#include <QPainter>

namespace zun {

namespace {

constexpr int DEFAULT_COLUMN_WIDTH = 75;
constexpr int NARROWEST_DRAGGED = 15;
constexpr int LONGEST_SIDE = 100'000;

} // namespace

ZunTableHeader::ZunTableHeader(GuiTable& tag) : QHeaderView(Qt::Horizontal), m_tag(&tag)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    // Columns may have a width of 0, which the table then leaves out when painting.
    setMinimumSectionSize(0);
    setMaximumSectionSize(LONGEST_SIDE);
    connect(this, &QHeaderView::sectionClicked, this, [this](int column) { m_clicked = column; });
    connect(this, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { userResized(column, width); });
}

void ZunTableHeader::setHeadingHeight(int height)
{
    m_height = height;
    // The table answers this signal by reading sizeHint() again.
    Q_EMIT geometriesChanged();
}

QSize ZunTableHeader::sizeHint() const
{
    return {0, std::clamp(m_height, 0, LONGEST_SIDE)};
}

// Widths

void ZunTableHeader::setWidths(const std::vector<std::optional<int>>& widths)
{
    m_widths.clear();
    for (const std::optional<int>& given : widths) {
        // A given width is also the least the user can drag the column to: one given 120 never
        // gets narrower. A column without one starts at 75 and can go down to 15. Negative widths
        // become 0.
        const int own = std::clamp(given.value_or(DEFAULT_COLUMN_WIDTH), 0, LONGEST_SIDE);
        m_widths.push_back({own, given ? own : NARROWEST_DRAGGED});
    }
    arrange();
}

int ZunTableHeader::ownLength() const
{
    // Adds up the kept widths, not those on the screen, so the table's size hint does not depend
    // on its present size.
    int length = 0;
    for (const Width& width : m_widths)
        length += width.own;
    return length;
}

void ZunTableHeader::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    arrange();
}

ZunTableHeader::Width ZunTableHeader::widthAt(int place) const
{
    // A place that does not exist gives -1, which the cast turns into a huge number, so it gets
    // the default like a column without a kept width.
    const auto column = static_cast<size_t>(logicalIndex(place));
    return column < m_widths.size() ? m_widths[column] : Width{DEFAULT_COLUMN_WIDTH, NARROWEST_DRAGGED};
}

// Sizes the columns from this place on. Each takes its share of what is left, so that rounding leaves no gap.
void ZunTableHeader::arrange(int firstPlace)
{
    const ScopedValue arranging(m_arranging, true);
    // 64 bits are needed because room and width are multiplied below, and each may be around
    // 100,000.
    qint64 room = std::max(viewport()->width() - sectionPosition(logicalIndex(firstPlace)), 0);
    qint64 shares = 0;
    for (int place = firstPlace; place < count(); ++place)
        shares += widthAt(place).own;
    for (int place = firstPlace; place < count(); ++place) {
        const int own = widthAt(place).own;
        // Three equal columns in a room of 100 get 100 / 3 = 33, then 67 / 2 = 33, then the
        // remaining 34.
        const int width = m_autoSize && shares > 0 ? static_cast<int>(room * own / shares) : own;
        resizeSection(logicalIndex(place), width);
        room -= width;
        shares -= own;
    }
}

void ZunTableHeader::userResized(int column, int width)
{
    // Besides the header's own resizing, this skips columns that are not yet in the list, as while
    // they are being rebuilt.
    if (m_arranging || static_cast<size_t>(column) >= m_widths.size())
        return;
    if (!m_autoSize) {
        // The dragged width becomes the column's own. If it was below the least, arrange() sets
        // the section back to that.
        m_widths[column].own = std::max(width, m_widths[column].least);
        return arrange();
    }
    // The columns after it give way, and none is pushed out of sight.
    const int place = visualIndex(column);
    const int after = count() - place - 1;
    // Each later column keeps at least 15. In a viewport of 400, a column at 100 with two after it
    // can grow to 400 - 100 - 30 = 270.
    const int widest = viewport()->width() - sectionPosition(column) - after * NARROWEST_DRAGGED;
    const ScopedValue arranging(m_arranging, true);
    resizeSection(column, std::max(std::min(width, widest), NARROWEST_DRAGGED));
    // Columns before the dragged one keep their size. The last column has none after it to give
    // way, so it is itself fitted to the room that is left.
    arrange(after > 0 ? place + 1 : place);
}

void ZunTableHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    if (m_autoSize)
        arrange();
}

// Look and clicks

void ZunTableHeader::paintSection(QPainter* painter, const QRect& bounds, int column) const
{
    const Ref<GuiTable> tag = m_tag.lock();
    if (!tag || bounds.isEmpty())
        return;
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = bounds;
    // Hovering and pressing are left out of the state. The style draws just the background, and
    // the text and mark follow from the cell.
    option.state = (option.state & QStyle::State_Enabled) | QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
    ZunTableCell::heading(*tag, column).paint(*painter, tag->getTable(), bounds.adjusted(0, 0, -1, -1), false);
}

// The sort waits until Qt is through with the event, since it may replace the columns.
void ZunTableHeader::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    // Qt's handler above has set this if the release was a click. A release that ends a resize or
    // a move leaves it at -1, and nothing is sorted.
    const int column = std::exchange(m_clicked, -1);
    const bool ascending = !event->modifiers().testFlag(Qt::ShiftModifier);
    if (column >= 0 && event->button() == Qt::LeftButton)
        m_tag.guarded([&](GuiTable& tag) { tag.headingClicked(column, ascending); });
}

} // namespace zun
