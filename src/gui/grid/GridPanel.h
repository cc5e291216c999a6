// The widget of a grid. It paints the cells that show, and turns the mouse into clicks, border drags, pointers and
// tooltips. Cells have no widgets of their own; its only children are the shared editors.
#pragma once

#include "gui/grid/Sheet.h"
#include "gui/tags/GuiAbsComp.h"

#include <QWidget>

namespace zun {

class GuiGrid;
class ScrollPane;

class GridPanel final : public QWidget {
public:
    explicit GridPanel(GuiGrid& grid);

    Sheet& sheet() { return m_sheet; }

    // Takes the sheet's size, also as its preferred one.
    void fitToSheet();

    // Grows the plain panels around this one, up to the nearest pane or window, and lets the scroll pane make room, so
    // that a script can scroll to a new row at once. Their events run script code.
    void propagateResize(const QSize& change);

    // For whoever changes the sheet's places.
    void endDrag() { m_drag.reset(); }

    // Like update(), but cheap enough to call for every cell of a large sheet.
    void repaintSoon();

    // Lays one of the editors on top of the cells, and keeps the borders under its edges within reach of the mouse.
    void placeEditor(QWidget& editor, const QRect& bounds);
    void scrollIntoView(const QRect& area);

    // Runs the action at once or, during a press, when the button is released. A list would close at the release.
    void afterClick(std::function<void()> action);

    using QWidget::focusNextPrevChild;
    QSize sizeHint() const override;

private:
    struct Drag {
        Sheet::Hit border;
        QPoint limit;
    };

    // The nearest one around the grid in its window; null when there is none.
    ScrollPane* scrollPane() const;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void press(GuiGrid& grid, const QPoint& point);
    void dragTo(GuiGrid& grid, const QPoint& point);
    void hover(GuiGrid& grid, const QMouseEvent& event);

    TagPointer<GuiGrid> m_grid;
    Sheet m_sheet;
    QWidget* m_rim;
    std::optional<Drag> m_drag;
    std::function<void()> m_afterClick;
    std::optional<QString> m_cellToolTip;
    QRect m_hoveredBounds;
    bool m_inPress = false;
    bool m_repaintAsked = false;
};

} // namespace zun
