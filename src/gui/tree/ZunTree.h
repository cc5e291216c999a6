// A list whose rows are the showing nodes of a tree, each behind its lines and its handle.
//
// It only asks for a node to be expanded or collapsed, since scripts must hear of that before it happens. QTreeView
// tells afterwards, needs every child of an open node at once, and recurses as deep as the tree goes.
#pragma once

#include "gui/list/ZunList.h"
#include "gui/tree/TreeItem.h"

namespace zun {

class ZunTree final : public ZunList {
public:
    explicit ZunTree(GuiComp& tag);

    // The height as it was set, however absurd.
    int wantedRowHeight() const;
    void setRowHeight(int height);

    // A row's item, which is good until script code runs; null when there is none.
    std::function<const TreeItem*(int row)> itemAt;

    // The user wants the row expanded or collapsed. It may not throw.
    std::function<void(int row)> onToggle;

    int rowHeight() const override;
    QSize sizeHint() const override;

protected:
    QSize rowSize() const override { return {m_widestRow, rowHeight()}; }
    QRect paintLeader(QPainter& painter, const QStyleOptionViewItem& option, int row, int contentWidth) override;

    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int indent() const;
    QRect columnOf(const TreeItem& item, const QRect& row) const;
    void paintLines(QPainter& painter, const TreeItem& item, const QRect& row) const;
    void paintHandle(QPainter& painter, const TreeItem& item, const QRect& row) const;
    bool isOnHandle(const QMouseEvent& event) const;
    void stepAcross(const TreeItem& item, bool inward);

    std::optional<int> m_rowHeight;
    int m_widestRow = 1; // of those painted so far
    bool m_pressedHandle = false;
};

} // namespace zun
