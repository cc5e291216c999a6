/*
 * Shows the rows of a ZunListModel and reports selections, double clicks and ticks through
 * callbacks. Before it paints, measures or handles input, it lets the model catch up, so that the
 * number of rows does not change halfway through. A row's content is fetched from the model when
 * it is painted or measured and is not kept; only the sample width is. Selection, current row and
 * a row still to be revealed are held as plain numbers, which is what lets them outlive a model
 * reset.
 */
#include "gui/list/ZunList.h"

#include "platform/window/Glyphs.h"
#include "platform/window/Theme.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace zun {

namespace {

constexpr int ROW_PADDING = 6;
constexpr int TEXT_MARGIN = 6;
constexpr int PICTURE_MARGIN = 3;
constexpr int LONGEST_TEXT = 1000; // more fits on no screen, and takes long to measure
constexpr qreal DISABLED_OPACITY = 0.4;

constexpr int SAMPLE_ROWS = 50;
constexpr int PREFERRED_ROWS = 8;
constexpr int NARROWEST_HINT = 120;
constexpr int WIDEST_HINT = 400;

} // namespace

// The stock delegate would ask for each row seven times.
class ZunList::Delegate final : public QAbstractItemDelegate {
public:
    explicit Delegate(ZunList& list) : QAbstractItemDelegate(&list), m_list(list) {}

    // The index does not matter, which setUniformItemSizes() relies on: Qt may measure one row and
    // use its size for the rest.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return m_list.rowSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_list.paintRow(*painter, option, index.row());
    }

private:
    ZunList& m_list;
};

// Here the list is the parent of the model and the widget that the model updates; with the other
// constructor that is the widget the model was made for.
ZunList::ZunList(GuiComp& tag) : m_rows(new ZunListModel(tag, *this))
{
    setUp();
}

ZunList::ZunList(ZunListModel& rows) : m_rows(&rows)
{
    setUp();
}

void ZunList::setUp()
{
    setUniformItemSizes(true);
    setItemDelegate(new Delegate(*this));
    setEditTriggers(NoEditTriggers);
    setVerticalScrollMode(ScrollPerPixel);
    setModel(m_rows);
    // A reset clears both the selection and the current index, so their numbers are noted
    // beforehand. With rows 1 and 6 selected, row 6 current and four rows left, row 1 stays
    // selected and there is no current row.
    connect(m_rows, &ZunListModel::modelAboutToBeReset, this, [this] {
        m_selectionBeforeReset = selectedRows();
        m_currentBeforeReset = currentIndex().row();
    });
    // Connected after setModel(), so that the view's own handling of the reset has run and cannot
    // undo what is restored here.
    connect(m_rows, &ZunListModel::modelReset, this, [this] {
        forgetSampleWidth();
        selectRows(std::exchange(m_selectionBeforeReset, {}));
        // selectRows() may have moved the current index to the first selected row. This puts the
        // old one back, again without signals.
        const QSignalBlocker quietly(selectionModel());
        selectionModel()->setCurrentIndex(m_rows->index(m_currentBeforeReset), QItemSelectionModel::NoUpdate);
    });
}

QString ZunList::oneLine(const QString& text)
{
    return text.left(LONGEST_TEXT).replace('\n', ' ').replace('\t', ' ');
}

// Selection

void ZunList::reveal(int row)
{
    // A hidden list has no final size to scroll by, so the row waits for showEvent(). A later call
    // replaces it, and a negative row cancels it.
    m_rowToReveal = isVisible() ? -1 : row;
    if (!isVisible() || row < 0)
        return;
    // Rows that are new since the last layout have no position yet, and scrollTo() needs one.
    executeDelayedItemsLayout();
    scrollTo(m_rows->index(row));
}

void ZunList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    // The selection that a reset drops is not the user's doing. selectRows() does not get here at
    // all, as it blocks the signals.
    if (!m_rows->isResetting())
        onSelect();
}

// Sizes

int ZunList::rowHeight() const
{
    return fontMetrics().height() + ROW_PADDING;
}

int ZunList::sampleWidth() const
{
    // This may reset the model and so drop the kept width, which is why it comes before the test.
    m_rows->catchUp();
    // The width is dropped when the number of rows changes. New texts in the same number of rows
    // need a call of forgetSampleWidth().
    if (!m_sampleWidth) {
        m_sampleWidth = 0; // for a model method that asks for the size
        int widest = 0;
        for (int row = 0; row < std::min(m_rows->rowCount(), SAMPLE_ROWS); ++row)
            widest = std::max(widest, widthOf(m_rows->rowAt(row)));
        m_sampleWidth = std::min(widest, WIDEST_HINT);
    }
    return *m_sampleWidth;
}

// With a sample width of 90 and twelve rows this is 120 plus the scroll bar wide and eight rows
// high, plus the margins. sampleWidth() comes first because it brings the row count up to date.
QSize ZunList::sizeHint() const
{
    const int width = std::max(sampleWidth(), NARROWEST_HINT);
    const int barRoom = m_rows->rowCount() > PREFERRED_ROWS ? Theme::SCROLL_BAR_SIZE : 0;
    return QSize(width + barRoom, PREFERRED_ROWS * rowHeight()).grownBy(contentsMargins());
}

QSize ZunList::pictureSize(const ListRow& row) const
{
    const QSize size = row.picture.size();
    // Pictures are shrunk but not enlarged: at a row height of 20, one of 64 by 40 becomes 32 by
    // 20, and one of 16 by 16 stays.
    return size.height() > rowHeight() ? size.scaled(size.width(), rowHeight(), Qt::KeepAspectRatio) : size;
}

// The tick box has a square to itself.
int ZunList::textStart(const ListRow& row) const
{
    if (row.tick)
        return rowHeight() + PICTURE_MARGIN;
    // A picture 16 wide puts the text at 3 + 16 + 3 = 22.
    return row.picture.isNull() ? TEXT_MARGIN : pictureSize(row).width() + 2 * PICTURE_MARGIN;
}

int ZunList::widthOf(const ListRow& row) const
{
    return textStart(row) + fontMetrics().horizontalAdvance(oneLine(row.text)) + TEXT_MARGIN;
}

// Painting

void ZunList::showEvent(QShowEvent* event)
{
    QListView::showEvent(event);
    // The rows may have changed unnoticed while the list was hidden, as invalidate() only marks
    // the model then.
    m_rows->reread();
    // By then the list has its size.
    if (m_rowToReveal >= 0)
        QMetaObject::invokeMethod(
            this, [this] { reveal(m_rowToReveal); }, Qt::QueuedConnection);
}

void ZunList::paintEvent(QPaintEvent* event)
{
    // Has to come before the base class starts to paint, since a reset in the middle would change
    // the rows under it.
    m_rows->catchUp();
    QListView::paintEvent(event);
}

void ZunList::paintRow(QPainter& painter, const QStyleOptionViewItem& option, int index)
{
    // One copy serves the whole row, so the tag is asked once here for its text, tick and picture.
    const ListRow row = m_rows->rowAt(index);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int width = widthOf(row);
    // The full width of the content is passed along, and whatever paintLeader() takes for itself
    // is missing from the area used below.
    const QRect area = paintLeader(painter, option, index, width);

    if (selected)
        painter.fillRect(area, palette().color(group, QPalette::Highlight));
    else if (option.state & QStyle::State_HasFocus)
        drawBox(painter, area, 0, Qt::transparent, Theme::mix(Theme::ACCENT, Theme::SURFACE, 0.4));
    // The box gets a square as wide as the row is high, the same strip that tickBoxAt() tests.
    if (row.tick)
        paintTick(painter, option, {area.topLeft(), QSize(rowHeight(), area.height())}, *row.tick);
    if (!row.picture.isNull()) {
        const SmoothPainting smooth(painter);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setOpacity(isEnabled() ? 1 : DISABLED_OPACITY);
        painter.drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, pictureSize(row),
                                               area.translated(PICTURE_MARGIN, 0)),
                           row.picture);
    }
    const QRect room = area.adjusted(textStart(row), 0, 0, 0);
    const QString text = oneLine(row.text);
    painter.setFont(font());
    painter.setPen(selected && !isEnabled()
                       ? Theme::MUTED_TEXT
                       : palette().color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // The text is cut only when the whole content does not fit. In an area 200 wide with the text
    // at 22, the room is 178 and the cut text gets 172, which leaves the right margin free.
    painter.drawText(
        room, Qt::AlignVCenter | Qt::TextSingleLine,
        width <= area.width() ? text : fontMetrics().elidedText(text, Qt::ElideRight, room.width() - TEXT_MARGIN));
}

void ZunList::paintTick(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area, bool ticked) const
{
    // Two pixels less than the row height at most, so the box keeps clear of the neighbouring
    // rows.
    const int side = std::min(style()->pixelMetric(QStyle::PM_IndicatorWidth), area.height() - 2);
    paintTickBox(painter, *this,
                 QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {side, side}, area.translated(1, 0)), ticked,
                 option.state & QStyle::State_Selected);
}

void ZunList::paintTickBox(QPainter& painter, const QWidget& view, const QRect& bounds, bool ticked, bool selected)
{
    QStyleOption box;
    box.palette = view.palette();
    box.rect = bounds;
    box.state = ticked ? QStyle::State_On : QStyle::State_Off;
    box.state.setFlag(QStyle::State_Enabled, view.isEnabled());
    // A ticked box has the colour of a selected row.
    if (selected)
        drawBox(painter, bounds.adjusted(-1, -1, 1, 1), Theme::CORNER_RADIUS, Theme::SURFACE, Qt::transparent);
    view.style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, &view);
}

// The mouse

QString ZunList::toolTipAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    const ListRow row = m_rows->rowAt(index.row());
    // The row's own tip wins. Without one, a text too wide for the row is given in full, and one
    // that fits gives no tip.
    return row.toolTip.isEmpty() && widthOf(row) > visualRect(index).width() ? row.text : row.toolTip;
}

// Where a row has no tip, the event goes on to the list and shows the list's own.
bool ZunList::viewportEvent(QEvent* event)
{
    // A click or key has to meet the rows as they are now, not the number from before the last
    // change.
    if (event->isInputEvent())
        m_rows->catchUp();
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto& help = static_cast<const QHelpEvent&>(*event);
    const QString tip = toolTipAt(help.pos());
    if (!tip.isEmpty())
        QToolTip::showText(help.globalPos(), plainToolTip(tip), viewport(), visualRect(indexAt(help.pos())));
    event->setAccepted(!tip.isEmpty());
    return true;
}

int ZunList::tickBoxAt(const QMouseEvent& event) const
{
    const QPoint point = event.position().toPoint();
    // Gives -1 for another button, for a point right of the box or for one below the last row. It
    // does not ask whether the row has a box.
    return event.button() == Qt::LeftButton && point.x() < rowHeight() ? indexAt(point).row() : -1;
}

void ZunList::mousePressEvent(QMouseEvent* event)
{
    m_pressedBox = tickBoxAt(*event);
    QListView::mousePressEvent(event);
}

void ZunList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click as this event instead of a press, so without
    // this line a quick second click on a box would not tick.
    m_pressedBox = tickBoxAt(*event);
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        onDrill();
}

void ZunList::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the base class runs, so that no press is left over for a later release.
    const int pressed = std::exchange(m_pressedBox, -1);
    QListView::mouseReleaseEvent(event);
    // Press and release have to meet the same box: pressing on row 3 and letting go on row 4 ticks
    // nothing.
    if (pressed >= 0 && pressed == tickBoxAt(*event))
        onTick(pressed);
}

} // namespace zun
