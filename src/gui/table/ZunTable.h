// The widget of a table. Qt scrolls it and keeps its selection; the cells come from the tag, and are painted here.
//
// Qt's model holds no more than the two counts as the tag last gave them, since Qt needs them stable. The tag hears of
// the user only when Qt is through with an event, so scripts are free to change the table. Columns are numbered as in
// the formats, wherever the user has dragged them.
#pragma once

#include "gui/table/ZunTableHeader.h"

#include <QTableView>

#include <ranges>

namespace zun {

class ZunTable final : public QTableView {
public:
    static constexpr int DEFAULT_ROW_HEIGHT = 20;

    struct Block {
        std::ranges::iota_view<int, int> rows;
        std::vector<int> columns;
    };

    explicit ZunTable(GuiTable& tag);

    ZunTableHeader& header() const { return *m_header; }

    // Shape

    int countRows() const { return model()->rowCount(); }
    int countColumns() const { return model()->columnCount(); }

    // Both keep those of the selected rows that are left.
    void setRowCount(int count);
    void rebuildColumns(const std::vector<std::optional<int>>& widths);

    // Any number will do.
    int getRowHeight() const { return m_rowHeight; }
    void setAllRowHeights(int height);

    const QColor& getRowColour(bool odd) const { return m_rowColours[odd]; }
    void setRowColour(bool odd, const QColor& colour);

    // Both in the viewport's coordinates. The index is invalid beside the cells.
    Block cellsIn(const QRect& area) const;
    QModelIndex cellAt(const QPoint& point) const;

    // Selection. The tag is not told of what is done through these.

    bool isMultiple() const { return selectionMode() != SingleSelection; }
    void setMultiple(bool multiple) { setSelectionMode(multiple ? ExtendedSelection : SingleSelection); }

    // Both in ascending order. Rows that do not exist are left out.
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int>& rows);

    // There is one only while the table is editable.
    std::optional<int> selectedColumn() const { return m_selectedColumn; }
    void setSelectedColumn(std::optional<int> column);

    // Brings a row that is out of sight near the middle of the view, now or when the table is next shown.
    void scrollToRow(int row);

    // Editing. The widget stays over its cell until it is forgotten.

    void showEditor(QWidget& editor, int row, int column);
    void forgetEditor();
    bool showsEditor() const { return m_editor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }
    void keyboardSearch(const QString&) override {} // it would ask for every row

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateEditorGeometries() override;

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Shape;

    struct Press {
        QPoint position;
        QModelIndex cell;
        quintptr rowIdentity;
    };

    void applyRowHeight(int rowCount);
    QRect cellBounds(int row, int column) const;
    void paintRow(QPainter& painter, const GuiTable& tag, int row, const std::vector<int>& columns) const;
    void followCurrentColumn();
    void reportSelection();

    TagPointer<GuiTable> m_tag;
    Shape* m_shape;
    ZunTableHeader* m_header;
    QColor m_rowColours[2] = {Qt::white, QColor::fromRgb(Globals::TABLE_ROW_BG_COLOR_ODD_DEFAULT)};
    int m_rowHeight = DEFAULT_ROW_HEIGHT;

    std::optional<int> m_selectedColumn;
    std::optional<int> m_rowToReveal;
    std::optional<Press> m_press; // while it may yet become a click
    bool m_selectionChanged = false;

    QPointer<QWidget> m_editor;
    int m_editedRow = 0;
    int m_editedColumn = 0;
};

} // namespace zun
