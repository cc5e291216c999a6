/*
 * Holds the row count last given by the tag and passes questions about rows on to it. Calls to the
 * tag go through ask(), which marks them as running, so that a reread() from inside one is put
 * off. A stale mark, set by invalidate() and cleared by reread(), links the two.
 */
#include "gui/list/ZunListModel.h"

#include "misc/ScopedValue.h"

namespace zun {

ZunListModel::ZunListModel(GuiComp& tag, QWidget& widget) : QAbstractListModel(&widget), m_tag(&tag), m_widget(widget)
{}

// False means that the tag is gone or that the guarded call did not succeed; what the question was
// to fill in may then be unchanged.
template <class Question>
bool ZunListModel::ask(Question question) const
{
    const Ref<GuiComp> held = m_tag.lock(); // the model may end with its tag
    const ScopedValue asking(m_asking, true);
    return held && held->guarded([&] { question(*held->as<RowSource>()); });
}

// A model method that changes its own list is in the middle of a paint, or of this very function, and has to wait.
int ZunListModel::reread()
{
    if (m_asking) {
        invalidate();
        return m_count;
    }
    const Ref<GuiComp> held = m_tag.lock();
    int count = m_count;
    // Cleared before asking, so that a change reported during the call marks the model again
    // instead of being lost.
    m_stale = false;
    // On failure the old count stays.
    if (!ask([&](RowSource& source) { count = std::clamp(source.getSize(), 0, RowSource::MOST_ROWS); }))
        invalidate();
    setCount(count);
    ask([](RowSource& source) { source.rowsShown(); });
    m_widget.update();
    return count;
}

void ZunListModel::invalidate()
{
    // Only the first call since the last reread() queues anything. A hidden widget is just marked.
    if (std::exchange(m_stale, true) || !m_widget.isVisible() || !m_tag.lock())
        return;
    QMetaObject::invokeMethod(this, &ZunListModel::catchUp, Qt::QueuedConnection);
}

void ZunListModel::catchUp()
{
    if (m_stale)
        reread();
}

ListRow ZunListModel::rowAt(int index) const
{
    ListRow row;
    // During a reset, or for an index out of range, the row is empty and the tag is not asked.
    if (index >= 0 && index < m_count && !m_resetting)
        ask([&](RowSource& source) { row = source.rowToShow(index); });
    return row;
}

QVariant ZunListModel::data(const QModelIndex& index, int role) const
{
    return role == Qt::DisplayRole ? rowAt(index.row()).text : QVariant();
}

void ZunListModel::setCount(int count)
{
    // An unchanged number causes no reset, so the views keep their selection and scroll position.
    if (count == m_count)
        return;
    const ScopedValue resetting(m_resetting, true);
    beginResetModel();
    m_count = count;
    endResetModel();
}

} // namespace zun
