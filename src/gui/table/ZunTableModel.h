// The rows and columns of a table: the script's own vector, read in place, until a model method is named, and that
// method ever after.
//
// Scripts change their rows without a word, so nothing is remembered here and every index is checked. Failures are
// reported and never thrown. The tag must trace it.
#pragma once

#include "gui/tags/GuiComp.h"

namespace zun {

// Where an edit is to go, fixed when it begins, since the rows may change while the user types.
struct EditTarget {
    int row = 0;
    int column = 0;

    // With data: the record itself, wherever it stands by then.
    Value record;
    Value key;

    // A model method knows its rows by number only. These tell whether the number still means the same row.
    int rowCount = 0;
    QStringList rowTexts;
};

class ZunTableModel {
public:
    // The view needs memory and a position for each, whatever number a script names.
    static constexpr int MOST_ROWS = 5'000'000;
    static constexpr int MOST_COLUMNS = 2'000;

    explicit ZunTableModel(GuiComp& tag) : m_tag(tag) {}

    // Sources

    bool exists() const { return m_data || m_method; }
    bool isScripted() const { return bool(m_method); }

    // The vector last given, even while it is not used; a null pointer when there is none.
    const Ref<VectorNode>& getData() const { return m_data; }
    void setData(VectorNode& data) { m_data = &data; }
    const ScriptMethod& getMethod() const { return m_method; }
    void setMethod(IdNode& name);

    // The null value without a model method, and after a failure.
    Value callModelFun(const QString& command, std::optional<int> row, std::optional<int> column);

    // Columns

    const Ref<VectorNode>& getColFormats() const { return m_formats; }
    void setColFormats(VectorNode& formats) { m_formats = &formats; }

    // Null pointer for a column without a format; the null value for an entry that it lacks.
    MapNode* getColFormatMap(int column) const;
    Value getColEntry(int column, const QString& name) const;

    QString getColTitle(int column) const;
    std::optional<QString> getColPattern(int column) const;
    std::optional<int> findColumn(const AbsNode& key) const;

    // Cells

    int getRowCount();
    int getColumnCount();
    Value getValueAt(int row, int column);

    // Nothing for a row that is gone or is no record.
    std::optional<EditTarget> targetAt(int row, int column);
    void setValueAt(const EditTarget& target, const Value& value);

    const Value& getLastPutVal() const { return m_lastPut; }
    void setLastPutVal(const Value& value) { m_lastPut = value; }

    void sort(int column, bool ascending);
    void trace(Tracer& tracer);

private:
    Value ask(const QString& command, std::optional<int> row, std::optional<int> column);
    int askCount(const QString& command);
    int limited(qsizetype count, int most, const char* what) const;
    QStringList describeRow(int row, int column);
    bool hasMoved(const EditTarget& target, const AbsNode& value);
    void put(const EditTarget& target, const Value& value);

    GuiComp& m_tag;
    Ref<VectorNode> m_data;
    Ref<VectorNode> m_formats;
    ScriptMethod m_method;
    Value m_lastPut = NullNode::self;
};

} // namespace zun
