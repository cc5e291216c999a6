// What lists and combos share: rows of text from the script's own vector, or from a model method once one is named.
//
// Scripts and reports always get the rows as they are now. The widget gets each row once between two announcements, so
// painting runs little script code, and a failing method is not asked again whenever its report uncovers the list.
#pragma once

#include "gui/list/ZunList.h"

namespace zun {

class GuiAbsList : public GuiComp, public RowSource {
public:
    static const PropTable& props();

    void trace(Tracer& tracer) override;

protected:
    enum class Source { None, Data, Method };

    // For init(), after own(). The list is the widget, or a part of it.
    void setUp(ZunList& list, const Signature& signature);

    virtual void processData(const PropWrite& write) = 0;
    virtual void clearSelection() = 0;

    // Stores the vector, and shows it unless there is a model method.
    void acceptData(VectorNode& data);
    void setModelFun(IdNode& identifier);
    void setSource(Source source);
    Source source() const { return m_source; }

    // Shows the rows as they are now, and gives their number.
    int reread();

    // The same for rows that may need another width.
    int fireChange();

    // Nothing, after a report, when the method fails; and for a row that the data no longer has.
    std::optional<QString> getElementAt(int index);

    // The first row with this text; -1 when there is none.
    int findRow(const QString& text);

    // A null pointer after a failure, which has been reported.
    Value askModel(const QString& command, Value argument);
    virtual int countOf(const AbsNode& answer) { return answer.intValue(env(), this); }
    virtual QString textOf(const AbsNode& element) const { return element.toString(); }
    virtual std::optional<bool> tickToShow(int) { return std::nullopt; }

    // Shows the rows anew, on the trust that their number is the same.
    void repaintRows();

    Ref<VectorNode> m_data;
    ScriptMethod m_model;

private:
    int getSize() final;
    ListRow rowToShow(int index) final;

    void processModel(const PropWrite& write);
    void forgetShownRows();

    ZunList* m_list = nullptr;
    const Signature* m_signature = nullptr;
    Source m_source = Source::None;
    bool m_signatureTested = false;
    QHash<int, ListRow> m_shownRows;
};

} // namespace zun
