/*
 * Shows the cells of a GuiGrid as one widget and turns mouse events into clicks, border drags and
 * hover effects. The Sheet holds the geometry: painting asks it for the cells in reach, and the
 * mouse handlers for the cell or border under the point. A press either starts a drag or goes to
 * the grid as a click, and the release ends the drag and runs what the click has put off. The grid
 * may be gone while the panel still exists, so it is locked or guarded for each use.
 */
#include "gui/grid/GridPanel.h"

#include "gui/layout/WidgetState.h"
#include "gui/pane/ScrollPane.h"
#include "gui/panel/ZunPanel.h"
#include "gui/tags/grid/GuiGrid.h"
#include "platform/window/InnerWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace zun {

namespace {

// A link wins over everything else. The text cursor appears only where a click could start typing:
// on an unlocked cell of one line that is not yet being edited.
Qt::CursorShape cursorOver(const GuiCell& cell)
{
    if (cell.hasActiveLink())
        return Qt::PointingHandCursor;
    using enum CellKind;
    const CellKind kind = cell.getKind();
    const bool takesOneLine = kind == Text || kind == Number || kind == Date || kind == Time;
    return takesOneLine && !cell.getLock() && !cell.isBeingEdited() ? Qt::IBeamCursor : Qt::ArrowCursor;
}

} // namespace

GridPanel::GridPanel(GuiGrid& grid) : m_grid(&grid), m_rim(new QWidget(this))
{
    // Without tracking, Qt sends moves only while a button is held, and hover would never run. The
    // rim needs it too, as it lies over part of the panel.
    setMouseTracking(true);
    m_rim->setMouseTracking(true);
    m_rim->resize(0, 0);
}

void GridPanel::fitToSheet()
{
    setPreferredSize(*this, m_sheet.size());
    resize(m_sheet.size());
    updateGeometry();
    repaintSoon();
}

void GridPanel::propagateResize(const QSize& change)
{
    QPointer<QWidget> container = this;
    // Passes the same change in size to each ZunPanel around the grid and stops at the first
    // parent of another type. The QPointer ends the walk if a resize deletes the container.
    while (container && (container = dynamic_cast<ZunPanel*>(container->parentWidget()))) {
        container->updateGeometry();
        container->resize(
            limitedSize(Length(container->width()) + change.width(), Length(container->height()) + change.height()));
    }
    if (ScrollPane* pane = isVisible() ? scrollPane() : nullptr)
        pane->layOutNow();
}

void GridPanel::repaintSoon()
{
    // Asks once until the next paint, however many changes come in between. While the panel is
    // hidden the flag stays untouched.
    if (isVisible() && !std::exchange(m_repaintAsked, true))
        update();
}

// The rim takes no events, so they come on to the panel. Watching the editor's would not do: a drag hides the editor,
// and Qt drops the moves that follow a press on a hidden widget.
void GridPanel::placeEditor(QWidget& editor, const QRect& bounds)
{
    editor.setGeometry(bounds);
    editor.raise();
    m_rim->setGeometry(bounds);
    // Cuts out the middle, so that the rim covers just a frame of BORDER_EPSILON + 1 pixels and
    // the editor gets the mouse everywhere else.
    m_rim->setMask(QRegion(m_rim->rect()) - (m_rim->rect() - (QMargins() + Sheet::BORDER_EPSILON + 1)));
    m_rim->raise();
}

// The start comes last, for an area that is larger than the view.
void GridPanel::scrollIntoView(const QRect& area)
{
    const QPointer<ScrollPane> pane = scrollPane();
    // QRect's bottom right is the last pixel inside, hence the added 1.
    for (const QPoint corner : {area.bottomRight() + QPoint(1, 1), area.topLeft()}) {
        // Checked anew for each corner, since scrolling may run code that deletes the pane or
        // takes the panel out of it.
        if (pane && pane->widget()->isAncestorOf(this)) {
            const QPoint point = mapTo(pane->widget(), corner);
            pane->ensureVisible(point.x(), point.y(), 0, 0);
        }
    }
}

void GridPanel::afterClick(std::function<void()> action)
{
    // Inside a press the action waits for the release, and a second one replaces the first. At
    // other times it runs at once.
    if (m_inPress)
        m_afterClick = std::move(action);
    else
        action();
}

QSize GridPanel::sizeHint() const
{
    if (const Ref<GuiGrid> grid = m_grid.lock())
        grid->previewLayout();
    return m_sheet.size();
}

ScrollPane* GridPanel::scrollPane() const
{
    QWidget* around = parentWidget();
    // The search ends at the nearest scroll area or inner window, so a pane outside the window
    // that holds the grid is not found. Any other kind of scroll area gives null.
    while (around && !qobject_cast<QScrollArea*>(around) && !qobject_cast<InnerWindow*>(around))
        around = around->parentWidget();
    return dynamic_cast<ScrollPane*>(around);
}

bool GridPanel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_cellToolTip)
        return QWidget::event(event);
    // Given the cell's bounds, Qt hides the tip as soon as the mouse leaves them.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(*m_cellToolTip), this,
                       m_hoveredBounds);
    return true;
}

void GridPanel::showEvent(QShowEvent*)
{
    // A repaint asked for just before hiding may never have come. Were the flag left set,
    // repaintSoon would ignore later requests.
    m_repaintAsked = false;
    if (const Ref<GuiGrid> grid = m_grid.lock())
        grid->shown();
}

void GridPanel::hideEvent(QHideEvent* event)
{
    // A spontaneous event comes from the window system, for instance on minimising, and is not
    // passed on as hiding.
    if (const Ref<GuiGrid> grid = m_grid.lock(); grid && !event->spontaneous())
        grid->hidden();
}

void GridPanel::paintEvent(QPaintEvent* event)
{
    const Ref<GuiGrid> grid = m_grid.lock();
    if (!grid)
        return;
    grid->prepareCells();
    // Cleared only after the cells are prepared: while it is still set, a request made by that
    // work asks for no second paint, as the faces are gathered afterwards.
    m_repaintAsked = false;

    // Borders reach out to the right and below, so cells to the left and above count too: one that
    // ends at 95 with a border of 10 still shows in a strip that starts at 100.
    const QRect reach = event->rect() + QMargins(CellFace::WIDEST_BORDER, CellFace::WIDEST_BORDER, 0, 0);
    std::vector<std::pair<CellFace, QRect>> faces;
    for (const Sheet::Place place : m_sheet.placesIn(reach))
        faces.emplace_back(grid->cellAt(place).getFace(), m_sheet.bounds(place));

    QPainter painter(this);
    for (const auto& [face, bounds] : faces)
        face.paintContent(painter, bounds, *this);
    // Outlined cells go last, or a neighbour would paint over the line they share. The others keep
    // their order, which decides whose colour a shared line ends up with.
    std::ranges::stable_partition(faces, [](const auto& cell) { return !cell.first.outlined; });
    for (const auto& [face, bounds] : faces)
        face.paintBorder(painter, bounds);
}

// An Enter that an editor leaves alone goes on to press the default button, whose action must see what was typed.
void GridPanel::keyPressEvent(QKeyEvent* event)
{
    const InnerWindow* window = InnerWindow::containing(this);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && window && window->defaultButton())
        m_grid.guarded(&GuiGrid::commitTyping);
    // Ignored in every case, so that the key travels on to the parent.
    event->ignore();
}

void GridPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_grid.guarded([&](GuiGrid& grid) { press(grid, event->pos()); });
}

void GridPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        m_grid.guarded([&](GuiGrid& grid) { hover(grid, *event); });
    else if (m_drag && event->buttons() & Qt::LeftButton)
        m_grid.guarded([&](GuiGrid& grid) { dragTo(grid, event->pos()); });
}

void GridPanel::mouseReleaseEvent(QMouseEvent*)
{
    endDrag();
    // Emptied before the call, so that the action runs once and may itself put off another.
    if (const auto action = std::exchange(m_afterClick, nullptr))
        m_grid.guarded([&](GuiGrid&) { action(); });
}

void GridPanel::press(GuiGrid& grid, const QPoint& point)
{
    // Marks the press for as long as the grid handles it, which is when afterClick holds an action
    // back.
    const ScopedValue pressing(m_inPress, true);
    endDrag();
    const std::optional<Sheet::Hit> hit = m_sheet.hitAt(point, grid.draggableBorders());
    // A border starts a drag, with its limit worked out once for the whole of it. Anything else is
    // a click, which has no cell when it lands beside them all.
    if (hit && hit->part != Sheet::Part::Body)
        m_drag = {*hit, m_sheet.calcDragLimit(hit->place)};
    else
        grid.onMouseClicked(hit ? &grid.cellAt(hit->place) : nullptr);
}

void GridPanel::dragTo(GuiGrid& grid, const QPoint& point)
{
    grid.leaveActiveCell();
    if (!m_drag) // the edit's events have changed the rows
        return;
    // Measured after the edit has ended, so that the containers grow only by what the drag adds:
    // from 400 to 430 they get 30 more.
    const QSize before = m_sheet.size();
    m_sheet.dragCellBorder(m_drag->border, point, m_drag->limit);
    fitToSheet();
    propagateResize(m_sheet.size() - before);
}

void GridPanel::hover(GuiGrid& grid, const QMouseEvent& event)
{
    const std::optional<Sheet::Hit> hit = m_sheet.hitAt(event.pos(), grid.draggableBorders());
    if (!hit) {
        // Beside the cells, both the tip and the cursor of the last cell have to go.
        m_cellToolTip.reset();
        return unsetCursor();
    }
    const GuiCell& cell = grid.cellAt(hit->place);
    m_hoveredBounds = m_sheet.bounds(hit->place);
    m_cellToolTip = cell.getToolTip();
    // Over a border the cursor shows the direction of the drag, but the tip stays that of the
    // cell. With Ctrl and Shift held together the tip gives the cell's position instead.
    if (hit->part != Sheet::Part::Body)
        setCursor(hit->part == Sheet::Part::EastBorder ? Qt::SplitHCursor : Qt::SplitVCursor);
    else if (event.modifiers().testFlags(Qt::ControlModifier | Qt::ShiftModifier))
        m_cellToolTip = QString("left=%1, top=%2").arg(m_hoveredBounds.x()).arg(m_hoveredBounds.y());
    else
        setCursor(cursorOver(cell));
}

} // namespace zun
