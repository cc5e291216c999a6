/*
 * Adds a tick to each row of a list. With data, a row is a script list whose head is the text and
 * whose second element is the tick; with a model, the method is asked for the tick and told to
 * toggle it. Clicks and tickAll both change rows through toggleItem, which writes into the
 * script's own list and then repaints.
 */
#include "gui/tags/list/GuiList_tick.h"

#include "parse/node/type/CollectionTypes.h"

namespace zun {

const PropTable& GuiList_tick::props()
{
    const auto nothing = [](GuiList_tick&) { return Value(); };
    static const auto table =
        extend<GuiList_tick>(GuiList::props(), {{Globals::TICK_ALL, Kind::Boolean, nothing, &GuiList_tick::tickAll}});
    return table;
}

void GuiList_tick::init(Env& env)
{
    // Comes first because it creates the widget that getList returns.
    GuiList::init(env);
    getList().onTick = [self = TagPointer(this)](int row) {
        self.guarded([row](GuiList_tick& tag) { tag.toggleItem(row, true); });
    };
}

void GuiList_tick::toHtml(StrBuffer& buffer, int indent)
{
    if (source() == Source::None)
        return;
    buffer.append("\n");
    for (int row = 0, count = reread(); row < count; ++row) {
        htmlIndent(buffer, indent + 1);
        buffer.append(itemTicked(row) ? "[x] " : "[ ] ");
        buffer.append(getElementAt(row).value_or(QString()) + "<br>\n");
    }
}

void GuiList_tick::processData(const PropWrite& write)
{
    // The declared element type decides, not the contents, so an empty vector<list> is accepted.
    if (auto* data = write.value.as<VectorNode>(); data && data->getVectorType()->getElemType() == TypeNode::listType)
        acceptData(*data);
    else
        refuseData(write, "List data must be a vector<list>: ");
}

QString GuiList_tick::textOf(const AbsNode& element) const
{
    const auto* list = element.as<PairNode>();
    return list ? list->getHead()->toString() : "null";
}

PairNode* GuiList_tick::dataRow(int row) const
{
    return source() == Source::Data ? m_data->get(row)->as<PairNode>() : nullptr;
}

bool GuiList_tick::itemTicked(int row)
{
    if (source() == Source::Method) {
        const Value answer = askModel(Globals::TICK, IntNode::create(row));
        return answer && answer->isTrue();
    }
    const PairNode* list = dataRow(row);
    // A row without a second element is unticked.
    return list && list->getTail() && list->getTail()->getHead()->isTrue();
}

void GuiList_tick::toggleItem(int row, bool raiseEvent)
{
    bool toggled = true;
    // Whatever the method answers counts as a toggle; only a failure, which gives a null pointer,
    // holds back the event.
    if (source() == Source::Method)
        toggled = bool(askModel(Globals::TOGGLE, IntNode::create(row)));
    else if (PairNode* list = dataRow(row); !list)
        toggled = false;
    else if (PairNode* tick = list->getTail())
        tick->setHead(asTrueFalse(!tick->getHead()->isTrue()));
    else
        list->setTail(PairNode::list({TrueNode::self}));
    if (toggled && raiseEvent)
        guarded([this] { fireEvent(Globals::TOGGLE); });
    repaintRows();
}

// The one event comes after the first change, while the other rows are still as they were.
void GuiList_tick::tickAll(bool ticked)
{
    bool first = true;
    for (int row = 0, count = reread(); row < count; ++row) {
        // A data row that is no list cannot hold a tick. Without the second test it would use up
        // the first flag, and no event would follow.
        if (itemTicked(row) != ticked && (source() == Source::Method || dataRow(row)))
            toggleItem(row, std::exchange(first, false));
    }
}

} // namespace zun
