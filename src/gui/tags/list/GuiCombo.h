// <Combo>: one choice out of a drop-down list. After every maintain pass a combo that has rows shows one.
#pragma once

#include "gui/list/ZunComboBox.h"
#include "gui/tags/list/GuiAbsList.h"

namespace zun {

class GuiCombo final : public GuiAbsList {
public:
    static const PropTable& props();

    ZunComboBox& getCombo() const { return widget<ZunComboBox>(); }
    bool nothingSelected() const { return getCombo().currentIndex() < 0; }

    // For a cell editor, which changes between the two kinds of rows as scripts cannot. Both clear the choice.
    void showData(VectorNode& data);
    void showModel(IdNode& method) { setModelFun(method); }

    // As the `select` property, but without the maintain pass; false when there is no such row.
    bool selectRow(int row);

    // A text that no row has clears the choice.
    Value getValue() override;
    void setValue(Location location, const Value& value) override;

    void refresh() override;
    bool bind(Location location, const Value& record) override;
    bool privateEvent(const QKeyEvent& event) override;
    void maintainGui(bool force = false) override;
    void maintainDown(bool force) override;

private:
    void init(Env& env) override;
    void processData(const PropWrite& write) override;
    void clearSelection() override;
    int countOf(const AbsNode& answer) override;

    void setSelect(int row);
    void setSelectVal(const PropWrite& write);
    void setReadOnly(bool readOnly);
    void choiceChanged();
    void showAChoice();

    bool m_ignoreSelEvent = false;
};

} // namespace zun
