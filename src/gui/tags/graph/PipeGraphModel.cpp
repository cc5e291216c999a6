/*
 * Reads the rows of a pipe graph from the script method or, without one, from the data vector,
 * deciding anew at each question. In the vector a row is itself a vector: its title, then one map
 * for each segment.
 */
#include "gui/tags/graph/PipeGraphModel.h"

namespace zun {

std::vector<PipeRow> PipeGraphModel::readRows()
{
    std::vector<PipeRow> rows(getRowCount());
    double total = 0;
    for (int row = 0; row < std::ssize(rows); ++row) {
        const int count = getSegmentCount(row);
        // The limit holds for all rows together: 1,500,000 and then 600,000 segments stop at the
        // second row, before its values are read, and give no rows at all.
        if (!m_source.isDrawable(total += count))
            return {};
        rows[row].title = getRowTitle(row)->toString();
        for (int segment = 0; segment < count; ++segment)
            rows[row].values.push_back(itemAt(Globals::VALUE, row, segment)->asNum());
    }
    return rows;
}

Value PipeGraphModel::itemAt(const QString& key, int row, int segment)
{
    // Segment 0 is element 1 of the row, after the title.
    return m_source.isScripted() ? ask(key, row, IntNode::create(segment)) : entryOf(*elementOf(row, segment + 1), key);
}

int PipeGraphModel::getRowCount()
{
    if (m_source.isScripted())
        return m_source.askCount(SymNode::define(Globals::COUNT), {NullNode::self, NullNode::self});
    return m_source.countData();
}

int PipeGraphModel::getSegmentCount(int row)
{
    if (m_source.isScripted())
        return m_source.askCount(SymNode::define(Globals::COUNT), {IntNode::create(row), NullNode::self});
    const auto* elements = m_source.getData()->get(row)->as<VectorNode>();
    // An empty row is tested first, as it has no title to subtract.
    return elements && !elements->isEmpty() ? int(elements->size() - 1) : 0;
}

Value PipeGraphModel::getRowTitle(int row)
{
    return m_source.isScripted() ? ask(Globals::TITLE, row, NullNode::self) : elementOf(row, 0);
}

Value PipeGraphModel::ask(const QString& command, int row, const Value& segment)
{
    const Value answer = m_source.ask(SymNode::define(command), {IntNode::create(row), segment});
    // Callers dereference the answer at once, so a failure becomes the null value.
    return answer ? answer : NullNode::self;
}

Value PipeGraphModel::elementOf(int row, int position) const
{
    const auto* elements = m_source.getData()->get(row)->as<VectorNode>();
    return elements ? elements->get(position) : NullNode::self;
}

} // namespace zun
