// The selection of a list or a table as a set of row numbers. Qt keeps ranges, and its own ways between the two take
// minutes for many rows.
#pragma once

#include <vector>

class QAbstractItemView;

namespace zun::RowSelection {

// In ascending order.
std::vector<int> of(const QAbstractItemView& view);

// Takes the rows in ascending order, and leaves out those that do not exist. The view neither scrolls nor is told.
void replace(QAbstractItemView& view, const std::vector<int>& rows);

} // namespace zun::RowSelection
