// <List.tick>: a list whose rows have tick boxes. The ticks are kept nowhere but in the script's own lists, or by its
// model method.
#pragma once

#include "gui/tags/list/GuiList.h"

namespace zun {

class GuiList_tick final : public GuiList {
public:
    static const PropTable& props();

    void toHtml(StrBuffer& buffer, int indent) override;

private:
    void init(Env& env) override;
    void processData(const PropWrite& write) override;
    QString textOf(const AbsNode& element) const override;
    std::optional<bool> tickToShow(int row) override { return itemTicked(row); }

    PairNode* dataRow(int row) const;
    bool itemTicked(int row);
    void toggleItem(int row, bool raiseEvent);
    void tickAll(bool ticked);
};

} // namespace zun
