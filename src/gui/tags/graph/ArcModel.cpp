/*
 * Answers questions about wedges or divisions from one of two sources: a scripted model is asked
 * by symbol and index, otherwise the entry is looked up in the map at that index.
 */
#include "gui/tags/graph/ArcModel.h"

namespace zun {

int ArcModel::getCount()
{
    if (m_source.isScripted())
        return m_source.askCount(SymNode::define(Globals::COUNT), {NullNode::self});
    return m_source.countData();
}

std::optional<double> ArcModel::getValueAt(int idx)
{
    const Value value = itemAt(Globals::VALUE, idx);
    // asNum() is called only on an answer; a failed question is passed on as nothing.
    return value ? std::optional(value->asNum()) : std::nullopt;
}

std::optional<QColor> ArcModel::getColorAt(int idx)
{
    const Value colour = itemAt(Globals::COLOR, idx);
    return colour ? m_source.parseColor(*colour) : std::nullopt;
}

Value ArcModel::itemAt(const QString& key, int idx)
{
    if (m_source.isScripted())
        return m_source.ask(SymNode::define(key), {IntNode::create(idx)});
    return entryOf(*m_source.getData()->get(idx), key);
}

} // namespace zun
