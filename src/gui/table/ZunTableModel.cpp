/*
 * Answers a table's questions about rows, columns and cells from one of two sources: a script
 * method that is called with a command symbol, or a vector of records read through the column
 * formats. A method, once set, comes first in counting, reading and sorting. An edit takes two
 * steps: targetAt() notes the record or the row's texts, and setValueAt() uses that note to reach
 * the record, or to judge whether the row number still holds.
 */
#include "gui/table/ZunTableModel.h"

#include "run/Sorting.h"
#include "run/obj/ClassObj.h"

namespace zun {

namespace {

// A command that concerns no single cell gets the null value for the index that it lacks: a count
// for both, a sort for the row.
constexpr Signature MODEL_METHOD{"table model", "vague", "native table, symbol cmd, int row, int col", true};
// This includes the edited cell itself, so at most two others are read.
constexpr int DESCRIBING_CELLS = 3;

Value indexValue(std::optional<int> index)
{
    return index ? Value(IntNode::create(*index)) : NullNode::self;
}

} // namespace

// The model method

void ZunTableModel::setMethod(IdNode& name)
{
    m_method.setIdentifier(name);
    m_method.forgetChoice();
}

Value ZunTableModel::callModelFun(const QString& command, std::optional<int> row, std::optional<int> column)
{
    const Value answer = m_method ? ask(command, row, column) : nullptr;
    // The null pointer of a failed call becomes the null value, so callers can use the answer
    // without a test.
    return answer ? answer : NullNode::self;
}

// A null pointer after a failure.
Value ZunTableModel::ask(const QString& command, std::optional<int> row, std::optional<int> column)
{
    Value answer;
    m_tag.env().catchAll(&m_tag, [&] {
        answer =
            m_method.call(m_tag, MODEL_METHOD, {&m_tag, SymNode::define(command), indexValue(row), indexValue(column)});
    });
    return answer;
}

// The conversion to a number has a guard of its own. If it fails, the count stays 0, and a
// negative answer such as -3 becomes 0 as well.
int ZunTableModel::askCount(const QString& command)
{
    int count = 0;
    if (const Value answer = ask(command, {}, {}))
        m_tag.env().catchAll(&m_tag, [&] { count = answer->intValue(m_tag.env(), &m_tag); });
    return std::max(count, 0);
}

// Columns

MapNode* ZunTableModel::getColFormatMap(int column) const
{
    // An element that is no map gives a null pointer, just as an index out of range does, so
    // getColEntry() treats both as a column without entries.
    return m_formats && m_formats->hasIndex(column) ? m_formats->getVector()[column]->as<MapNode>() : nullptr;
}

Value ZunTableModel::getColEntry(int column, const QString& name) const
{
    const MapNode* format = getColFormatMap(column);
    return format ? format->getNamed(name) : NullNode::self;
}

QString ZunTableModel::getColTitle(int column) const
{
    const Value title = getColEntry(column, Globals::TITLE);
    return title->isNull() ? QString() : title->toString();
}

std::optional<QString> ZunTableModel::getColPattern(int column) const
{
    const Value pattern = getColEntry(column, Globals::FORMAT);
    return pattern->is<StrNode>() || pattern->is<SymNode>() ? std::optional(pattern->getName()) : std::nullopt;
}

// The search runs from the left, so of two columns with the same key the first is found.
std::optional<int> ZunTableModel::findColumn(const AbsNode& key) const
{
    for (int column = 0; m_formats && column < m_formats->size(); ++column) {
        if (getColEntry(column, Globals::KEY)->equals(key))
            return column;
    }
    return std::nullopt;
}

// Cells

int ZunTableModel::getRowCount()
{
    return limited(m_method ? askCount(Globals::ROWS) : m_data ? m_data->size() : 0, MOST_ROWS, "rows");
}

int ZunTableModel::getColumnCount()
{
    // Data without formats has no columns, since the formats hold the keys by which the cells are
    // read.
    const qsizetype count = m_method ? askCount(Globals::COLS) : m_data && m_formats ? m_formats->size() : 0;
    return limited(count, MOST_COLUMNS, "columns");
}

// A count above the limit is not cut down but reported and replaced by 0: 2,000 columns pass,
// 2,001 give none. The comparison comes before the cast, so no large size is narrowed.
int ZunTableModel::limited(qsizetype count, int most, const char* what) const
{
    if (count <= most)
        return static_cast<int>(count);
    m_tag.env().runtimeError(&m_tag, Error(QString("table has too many %1: %2").arg(what).arg(count)));
    return 0;
}

Value ZunTableModel::getValueAt(int row, int column)
{
    if (m_method || !m_data)
        return callModelFun(Globals::GET, row, column);
    const Value record = m_data->get(row);
    const Value key = getColEntry(column, Globals::KEY);
    Value value = record->sub(*key);
    // For an object the named field replaces what sub() gave. If reading the field fails, the
    // earlier value stays.
    if (auto* object = record->as<ClassObj>())
        m_tag.env().catchAll(&m_tag,
                             [&] { value = object->getNamedField(m_tag.env(), &m_tag, key->getName(), false); });
    return value;
}

std::optional<EditTarget> ZunTableModel::targetAt(int row, int column)
{
    const int count = getRowCount();
    // With neither source the count is 0, so a row from 0 up ends here before m_data is
    // dereferenced.
    if (row >= count)
        return std::nullopt;
    if (m_method)
        return EditTarget{.row = row, .column = column, .rowCount = count, .rowTexts = describeRow(row, column)};
    const Value record = m_data->get(row);
    if (!record->is<MapNode>() && !record->is<ClassObj>())
        return std::nullopt;
    return EditTarget{.row = row, .column = column, .record = record, .key = getColEntry(column, Globals::KEY)};
}

// The cell itself and the first of the others, which commonly name the row.
QStringList ZunTableModel::describeRow(int row, int column)
{
    // The edited cell must come first, as hasMoved() singles it out by that place. For column 1 of
    // four, the texts are those of columns 1, 0 and 2.
    QStringList texts{getValueAt(row, column)->toString()};
    for (int other = 0, count = getColumnCount(); other < count && texts.size() < DESCRIBING_CELLS; ++other) {
        if (other != column)
            texts += getValueAt(row, other)->toString();
    }
    return texts;
}

// A value may change in a row that stays, and rows may be appended. It takes two such signs to speak for another row.
// It is none that the cell has the new value already: the control's own handler may have stored it.
bool ZunTableModel::hasMoved(const EditTarget& target, const AbsNode& value)
{
    const int count = getRowCount();
    if (target.row >= count)
        return true;
    const QStringList texts = describeRow(target.row, target.column);
    // A count that went from 10 to 11 is one sign, and alone it passes as an appended row. One
    // differing text besides makes two, and the edit is refused.
    int signs = count != target.rowCount;
    for (qsizetype i = texts.first() == value.toString() ? 1 : 0; i < texts.size(); ++i)
        signs += texts[i] != target.rowTexts.value(i);
    return signs >= 2;
}

void ZunTableModel::setValueAt(const EditTarget& target, const Value& value)
{
    m_tag.env().catchAll(&m_tag, [&] {
        // The target decides, not the present source: an edit that began on a record still goes to
        // that record if a method has been set meanwhile or the rows were sorted.
        if (!target.record)
            put(target, value);
        else if (auto* map = target.record->as<MapNode>())
            map->put(target.key, value);
        else if (auto* object = target.record->as<ClassObj>())
            object->setNamedField(m_tag.env(), &m_tag, target.key->getName(), value, true);
    });
}

void ZunTableModel::put(const EditTarget& target, const Value& value)
{
    if (hasMoved(target, *value))
        throw Error("table edit not stored, since its row has moved or gone: " + value->toString());
    // The call passes only the command, row and column, so the value must stand in m_lastPut
    // before it is made.
    m_lastPut = value;
    callModelFun(Globals::PUT, target.row, target.column);
}

void ZunTableModel::sort(int column, bool ascending)
{
    if (m_method) {
        // The local reference keeps the vector through the sort, even if setData() replaces m_data
        // meanwhile. The script's own vector is reordered, not a copy.
        callModelFun(ascending ? Globals::SORT_ASCEND : Globals::SORT_DESCEND, {}, column);
    } else if (const Ref<VectorNode> data = m_data) {
        const NodeList keys{getColEntry(column, Globals::KEY)};
        Util::sort(m_tag.env(), &m_tag, data->getVector(), &keys, ascending);
    }
}

void ZunTableModel::trace(Tracer& tracer)
{
    tracer(m_data, m_formats, m_lastPut);
    m_method.trace(tracer);
}

} // namespace zun
