// The view of a ZunListModel: rows of one height, each a text with a tick box or a picture before it.
//
// The selection is a set of row numbers. It outlasts a change of the rows as far as those numbers still exist.
#pragma once

#include "gui/list/RowSelection.h"
#include "gui/list/ZunListModel.h"

#include <QListView>

namespace zun {

class ZunList : public QListView {
public:
    explicit ZunList(GuiComp& tag);

    // For a model that belongs to another widget.
    explicit ZunList(ZunListModel& rows);

    // As much of a text as a row can show.
    static QString oneLine(const QString& text);

    // The box of a row of this or any other view.
    static void paintTickBox(QPainter& painter, const QWidget& view, const QRect& bounds, bool ticked, bool selected);

    ZunListModel& rows() const { return *m_rows; }

    bool isMultiple() const { return selectionMode() != SingleSelection; }
    void setMultiple(bool multiple) { setSelectionMode(multiple ? ExtendedSelection : SingleSelection); }

    // Both in ascending order. Rows that do not exist are left out, and onSelect is not called.
    std::vector<int> selectedRows() const { return RowSelection::of(*this); }
    void selectRows(const std::vector<int>& rows) { RowSelection::replace(*this, rows); }

    // Scrolls to the row, now or when the list is next shown.
    void reveal(int row);

    // The width that the first rows need. It is kept until they are said to have changed.
    int sampleWidth() const;
    void forgetSampleWidth() { m_sampleWidth.reset(); }

    // What the user did. None of them may throw.
    std::function<void()> onSelect = [] {};
    std::function<void()> onDrill = [] {};
    std::function<void(int row)> onTick = [](int) {};

    virtual int rowHeight() const;
    QSize sizeHint() const override;

protected:
    // The size of every row; one that is narrower than the view is stretched.
    virtual QSize rowSize() const { return {1, rowHeight()}; }

    // Draws what stands before the row's own content, and gives the area that is left.
    virtual QRect paintLeader(QPainter&, const QStyleOptionViewItem& option, int /*row*/, int /*contentWidth*/)
    {
        return option.rect;
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Delegate;

    void setUp();
    void paintRow(QPainter& painter, const QStyleOptionViewItem& option, int index);
    void paintTick(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area, bool ticked) const;
    QSize pictureSize(const ListRow& row) const;
    int textStart(const ListRow& row) const;
    int widthOf(const ListRow& row) const;
    QString toolTipAt(const QPoint& point) const;
    int tickBoxAt(const QMouseEvent& event) const;

    ZunListModel* m_rows;
    std::vector<int> m_selectionBeforeReset;
    int m_currentBeforeReset = -1;
    int m_rowToReveal = -1;
    int m_pressedBox = -1;
    mutable std::optional<int> m_sampleWidth;
};

} // namespace zun
