// How a grid's cells get their values: by calculation, by an edit, and from and to records.

#include "gui/tags/grid/GuiGrid.h"
#include "parse/node/type/CollectionTypes.h"
#include "run/Records.h"

namespace zun {

namespace {

constexpr Signature EDIT_HANDLER{"grid edit", "vague", "native grid, int row, int idx, vague oldVal, vague newVal"};

// Finds each row's record during one bind or save. Rows that share a key take the elements of its vector in turn.
class RowRecords {
public:
    RowRecords(Location location, Value record) : m_location(location), m_record(std::move(record)) {}

    Value toBind(const GuiRow& row)
    {
        SymNode* key = row.getKey().symbol();
        if (!key)
            return m_record;
        const Value entry = Util::getKeyVal(Gui::env(), m_location, *m_record, *key);
        const auto* vector = entry->as<VectorNode>();
        return vector ? vector->get(m_taken[key]++) : entry;
    }

    // Makes what is missing. A null pointer when that fails, which has been reported.
    Value toSaveInto(const GuiRow& row, bool indexed)
    {
        SymNode* key = row.getKey().symbol();
        if (!key)
            return m_record;
        const Ref<TypeNode> type = row.getValueType();
        Value entry = Util::getKeyVal(Gui::env(), m_location, *m_record, *key);
        if (entry->isNull()) {
            entry = indexed ? newVector(*type) : newRecord(*type);
            if (!entry)
                return nullptr;
            Util::putKeyVal(Gui::env(), m_location, *m_record, key, entry);
        }
        auto* vector = entry->as<VectorNode>();
        return vector ? elementOf(*vector, m_taken[key]++, *type) : entry;
    }

private:
    Value newRecord(TypeNode& type) const { return Util::createRecord(Gui::env(), m_location, type); }

    Value newVector(TypeNode& type) const
    {
        return make<VectorNode>(NodeList(), VectorTypeNode::create(m_location, &type), m_location);
    }

    Value elementOf(VectorNode& vector, qsizetype index, TypeNode& type) const
    {
        if (vector.hasIndex(index))
            return vector.get(index);
        const Value fresh = newRecord(type);
        if (fresh)
            vector.add(fresh);
        return fresh;
    }

    Location m_location;
    Value m_record;
    QHash<const SymNode*, qsizetype> m_taken;
};

// Visits the cells that the row has now, except those that the visits take out of the grid.
void forEachCell(const GuiGrid& grid, const GuiRow& row, const std::function<void(GuiCell&)>& visit)
{
    for (const Ref<GuiCell>& cell : std::vector(row.getCells())) {
        if (cell->placeIn(grid))
            visit(*cell);
    }
}

} // namespace

// Calculation

// One sweep in reading order: an expression sees the cells after its own as they were before.
void GuiGrid::calculate()
{
    m_needsRecalc = false;
    guarded([this] {
        for (const Ref<GuiRow>& row : std::vector(m_rows))
            forEachCell(*this, *row, [this](GuiCell& cell) { cell.calculate(*this); });
    });
    refresh();
}

void GuiGrid::calculateIfDue()
{
    if (m_needsRecalc)
        guarded([this] { calculate(); });
}

// The first pass is due at the first paint. It is run just before, where its scripts may change widgets safely.
void GuiGrid::shown()
{
    layoutSheet(false);
    if (m_needsRecalc) {
        later([this] {
            if (widget().isVisible())
                calculateIfDue();
        });
    }
}

// For a picture of a grid that has not been through the event loop yet.
void GuiGrid::prepareCells()
{
    calculateIfDue();
    previewLayout();
}

// Edits

void GuiGrid::setEditFun(const PropWrite& write)
{
    propdetail::convert(write, m_edit);
    m_edit.forgetChoice();
}

// A handler that does not exist, fails or answers nothing leaves the value as it was entered.
Value GuiGrid::callEditHandler(GuiCell& cell, const Value& entered)
{
    const std::optional<Sheet::Place> place = cell.placeIn(*this);
    const Value row = place ? Value(IntNode::create(place->row)) : NullNode::self;
    const NodeList args{this, row, IntNode::create(double(cell.getColumn())), cell.getValue(), entered};
    Value verdict = entered;
    guarded([&] {
        const Value answer = m_edit.call(*this, EDIT_HANDLER, args);
        if (answer != VoidNode::self && (!answer->isNull() || m_edit.resolve(*this, args)))
            verdict = answer;
    });
    return verdict;
}

// A null pointer when the edit is cancelled.
Value GuiGrid::passToEditHandler(GuiCell& cell, const Value& entered)
{
    if (!m_edit)
        return entered;
    const Value answer = callEditHandler(cell, entered);
    return cell.isEquivalentTo(*answer) || answer->getName() == Globals::IGNORE ? Value() : answer;
}

void GuiGrid::acceptEdit(GuiCell& cell, const Value& value)
{
    cell.setValue(this, value);
    m_editedCell = &cell;
    fireGuarded(Globals::MODIFIED);
    fireGuarded(Globals::CALC);
    calculate();
    guarded([this] {
        fireEvent(Globals::POST_CALC);
        maintainGui();
    });
}

void GuiGrid::fireGuarded(const QString& event)
{
    guarded([&] { fireEvent(event); });
}

// Records

void GuiGrid::bindMembers(Location location, const Value& record)
{
    const Ref<GuiGrid> held(this);
    refresh();
    if (record->isNull()) {
        for (const Ref<GuiRow>& row : std::vector(m_rows))
            forEachCell(*this, *row, &GuiCell::clear);
        return;
    }
    RowRecords records(location, record);
    for (const Ref<GuiRow>& row : std::vector(m_rows)) {
        if (const Value own = row->getKey().isNull() ? Value() : records.toBind(*row))
            forEachCell(*this, *row, [&](GuiCell& cell) { cell.bind(location, *own); });
    }
    calculate();
}

// A shortcut or a tool button saves without taking the focus from the editor.
bool GuiGrid::save(Location location, const Value& record)
{
    const Ref<GuiGrid> held(this);
    commitTyping();
    return GuiContainer::save(location, record);
}

void GuiGrid::saveMembers(Location location, const Value& record)
{
    RowRecords records(location, record);
    for (const Ref<GuiRow>& row : std::vector(m_rows)) {
        if (const Value own = row->getKey().isNull() ? Value() : records.toSaveInto(*row, isIndexed()))
            forEachCell(*this, *row, [&](GuiCell& cell) { cell.save(location, *own); });
    }
}

} // namespace zun
