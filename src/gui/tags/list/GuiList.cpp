/*
 * Keeps the selection of a list and translates it between row numbers, texts and script values.
 * Writes of rows or texts end in select, which drops rows that do not exist, applies single mode
 * and fires the event when the selection really changed. select measures against the count the
 * widget last read, so writers that bring new row numbers call reread before it. clearSelection
 * goes straight to the widget and so past the comparison in select.
 */
#include "gui/tags/list/GuiList.h"

#include "parse/node/type/CollectionTypes.h"

#include <numeric>

namespace zun {

namespace {

constexpr Signature MODEL_METHOD{"list model", "vague", "native list, symbol cmd, int idx"};

} // namespace

const PropTable& GuiList::props()
{
    const auto nothing = [](GuiList&) { return Value(); };
    const auto isMultiple = [](GuiList& self) { return self.getList().isMultiple(); };
    const auto setValue = [](GuiList& self, const PropWrite& write) { self.setValue(write.location, &write.value); };
    // clang-format off
    static const auto table = extend<GuiList>(GuiAbsList::props(), {
        {Globals::SELECT, Kind::Vague, &GuiList::getSelect, &GuiList::setSelect},
        {Globals::SELECT_ALL, Kind::Boolean, nothing, &GuiList::setSelectAll},
        {Globals::SELECT_VAL, Kind::Vague, &GuiList::getValue, setValue},
        {Globals::MULTI_SELECT, Kind::Boolean, isMultiple, &GuiList::setMultiSelect},
    });
    // clang-format on
    return table;
}

void GuiList::init(Env&)
{
    ZunList& list = own(new ZunList(*this));
    setUp(list, MODEL_METHOD);
    const TagPointer self(this);
    list.onSelect = [self] { self.guarded(&GuiList::fireSelect); };
    list.onDrill = [self] { self.guarded([](GuiList& tag) { tag.fireEvent(Globals::DRILL); }); };
}

Value GuiList::getValue()
{
    NodeList texts;
    for (const int row : getList().selectedRows()) {
        if (const std::optional<QString> text = getElementAt(row))
            texts.push_back(make<StrNode>(*text));
    }
    // The mode decides the shape, not the number of rows: with only "b" selected, multiple mode
    // gives a vector holding "b" and single mode gives "b" itself. Without a selection these are
    // an empty vector and null.
    if (getList().isMultiple())
        return make<VectorNode>(std::move(texts), VectorTypeNode::strVecType());
    return texts.empty() ? NullNode::self : texts.front();
}

void GuiList::setValue(Location location, const Value& value)
{
    if (const auto* values = value->as<VectorNode>(); values && getList().isMultiple())
        return selectTexts(*values);
    if (value->isNull())
        return select({});
    if (!value->isAtomic()) {
        env().error(location, "single select value expected: " + value->toString());
        return;
    }
    // findRow also rereads, so the count used by select is current. For an unknown text it gives
    // -1, which select drops, leaving nothing selected.
    const int row = findRow(value->toString());
    getList().reveal(row);
    select({row});
}

void GuiList::toHtml(StrBuffer& buffer, int indent)
{
    if (source() == Source::None)
        return;
    buffer.append("\n");
    htmlIndent(buffer, indent);
    for (int row = 0, count = reread(); row < count; ++row) {
        htmlIndent(buffer, indent + 1);
        buffer.append("&#x2022&nbsp;" + getElementAt(row).value_or(QString()) + "<br>\n");
    }
    htmlIndent(buffer, indent);
}

void GuiList::processData(const PropWrite& write)
{
    if (auto* data = write.value.as<VectorNode>())
        acceptData(*data);
    else
        refuseData(write, "List data must be a vector:  ");
}

void GuiList::refuseData(const PropWrite& write, const QString& message)
{
    write.error(message + write.value.toString());
    // The list shows no rows from here on, though m_data and a named model stay. The next valid
    // vector brings back the model if there is one, else the data.
    setSource(Source::None);
}

Value GuiList::getSelect() const
{
    NodeList rows;
    for (const int row : getList().selectedRows())
        rows.push_back(IntNode::create(row));
    if (getList().isMultiple())
        return make<VectorNode>(std::move(rows), VectorTypeNode::create({}, TypeNode::intType));
    return rows.empty() ? NullNode::self : rows.front();
}

void GuiList::setSelect(const PropWrite& write)
{
    if (write.isNull())
        return select({});
    std::vector<int> rows;
    const auto* indices = write.value.as<VectorNode>();
    if (!indices && !write.value.is<IntNode>())
        return write.refuse("integer or vector expected: ");
    for (const Value& index : indices ? indices->getVector() : NodeList{&write.value})
        rows.push_back(index->intValue(write.env, write.location));
    // A single negative integer leaves the selection alone, while in a vector it is merely
    // dropped: -1 changes nothing, but a vector of -1 and 2 selects row 2. front() is reached only
    // without a vector, when rows holds exactly one number.
    if (indices || rows.front() >= 0) {
        reread();
        select(std::move(rows));
    }
    maintainGui();
}

void GuiList::setSelectAll(bool all)
{
    // Selecting all has no meaning in single mode and is ignored there; false clears the selection
    // in both modes.
    if (all && !getList().isMultiple())
        return;
    std::vector<int> rows(all ? reread() : 0);
    std::iota(rows.begin(), rows.end(), 0);
    select(std::move(rows));
}

void GuiList::setMultiSelect(bool multiple)
{
    getList().setMultiple(multiple);
    // Sends the present selection through select again, so that a change to single mode cuts it
    // down to one row: if rows 1 and 4 are still reported, only 4 stays.
    select(getList().selectedRows());
}

void GuiList::selectTexts(const VectorNode& values)
{
    QSet<QString> wanted;
    // Loops over a copy, so the script's vector may change meanwhile.
    for (const Value& value : NodeList(values.getVector()))
        wanted.insert(value->toString());
    std::vector<int> rows;
    // With no texts wanted the rows are not read at all. Otherwise every matching row counts,
    // unlike in findRow: for rows "a", "b", "a" the text "a" selects 0 and 2.
    for (int row = 0, count = wanted.isEmpty() ? 0 : reread(); row < count; ++row) {
        if (const std::optional<QString> text = getElementAt(row); text && wanted.contains(*text))
            rows.push_back(row);
    }
    select(std::move(rows));
}

// In single mode each row takes the place of the one before.
void GuiList::select(std::vector<int> rows)
{
    std::erase_if(rows, [count = getList().rows().rowCount()](int row) { return row < 0 || row >= count; });
    // Must come before the sort, because the last row given wins, not the highest: 5 and then 2
    // leaves 2.
    if (!getList().isMultiple() && rows.size() > 1)
        rows = {rows.back()};
    std::ranges::sort(rows);
    const std::vector<int> before = getList().selectedRows();
    getList().selectRows(rows);
    // Compares what the widget now holds, not what was asked for, so selecting the same rows again
    // is silent.
    if (getList().selectedRows() != before)
        fireSelect();
}

} // namespace zun
