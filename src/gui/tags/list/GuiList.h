// <List>: a column of texts, of which one or several can be selected. Its values are those texts, never the elements
// of the data.
#pragma once

#include "gui/tags/list/GuiAbsList.h"

namespace zun {

class GuiList : public GuiAbsList {
public:
    static const PropTable& props();

    Value getValue() override;
    void setValue(Location location, const Value& value) override;
    void refresh() override { fireChange(); }
    void toHtml(StrBuffer& buffer, int indent) override;

protected:
    void init(Env& env) override;
    void processData(const PropWrite& write) override;
    void refuseData(const PropWrite& write, const QString& message);

    ZunList& getList() const { return widget<ZunList>(); }

private:
    void clearSelection() override { getList().selectRows({}); }

    Value getSelect() const;
    void setSelect(const PropWrite& write);
    void setSelectAll(bool all);
    void setMultiSelect(bool multiple);
    void selectTexts(const VectorNode& values);
    void select(std::vector<int> rows);
};

} // namespace zun
