/*
 * Turns the selected ranges of a view into sorted row numbers, and sorted row numbers back into
 * ranges, working directly on the view's selection model.
 */
#include "gui/list/RowSelection.h"

#include <QAbstractItemView>

#include <algorithm>

namespace zun::RowSelection {

std::vector<int> of(const QAbstractItemView& view)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : view.selectionModel()->selection()) {
        // An invalid range has -1 at both ends and would otherwise add a row -1.
        for (int row = range.top(); range.isValid() && row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void replace(QAbstractItemView& view, const std::vector<int>& rows)
{
    const QAbstractItemModel& model = *view.model();
    QItemSelection selection;
    const auto end = std::ranges::lower_bound(rows, model.columnCount() > 0 ? model.rowCount() : 0);
    for (auto first = std::ranges::lower_bound(rows, 0); first != end;) {
        auto last = first;
        // Duplicates and neighbours join a run: 2, 3, 3, 7 give the ranges 2 to 3 and 7 to 7.
        while (last + 1 != end && last[1] <= *last + 1)
            ++last;
        selection.append({model.index(*first, 0), model.index(*last, model.columnCount() - 1)});
        first = last + 1;
    }
    // Qt would compare every old range with every new one, so the old ones go first.
    QItemSelectionModel& selected = *view.selectionModel();
    // Read before reset(), which clears the current index too.
    const QModelIndex current = view.currentIndex();
    // The test for an empty selection comes first because first() below needs a range.
    const bool keepsCurrent = selection.isEmpty() || std::ranges::binary_search(rows, current.row());
    const QSignalBlocker quietly(selected);
    selected.reset();
    selected.select(selection, QItemSelectionModel::Select);
    selected.setCurrentIndex(keepsCurrent ? current : QModelIndex(selection.first().topLeft()),
                             QItemSelectionModel::NoUpdate);
    // With the signals blocked, the view does not learn that it has to repaint.
    view.viewport()->update();
}

} // namespace zun::RowSelection
