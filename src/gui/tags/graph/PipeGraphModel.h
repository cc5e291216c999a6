// The rows of a pipe graph, from the tag's vector or from its model method. In the vector a row is its title followed
// by a map for each segment. A question that fails is reported and counts as 0 or null.
#pragma once

#include "gui/graph/PipePlot.h"
#include "gui/tags/graph/ModelSource.h"

namespace zun {

class PipeGraphModel {
public:
    explicit PipeGraphModel(ModelSource& source) : m_source(source) {}

    std::vector<PipeRow> readRows();

    // The key is `value`, `title`, `hint` or `color`.
    Value itemAt(const QString& key, int row, int segment);

private:
    int getRowCount();
    int getSegmentCount(int row);
    Value getRowTitle(int row);
    Value ask(const QString& command, int row, const Value& segment);
    Value elementOf(int row, int position) const;

    ModelSource& m_source;
};

} // namespace zun
