// The tags of the seven layout managers. Each reports its container's members as an HTML table of the same shape;
// whoever receives the reports counts on every tab and line break of them.
#pragma once

#include "gui/layout/BorderLayout.h"
#include "gui/layout/BoxLayout.h"
#include "gui/layout/CardLayout.h"
#include "gui/layout/FlowLayout.h"
#include "gui/layout/GridBagLayout.h"
#include "gui/layout/GridLayout.h"
#include "gui/tags/GuiContainer.h"
#include "gui/tags/layout/GuiLayout.h"

namespace zun {

// The members as one table row, or as one column.
void toHtmlBox(StrBuffer& buffer, int depth, const GuiContainer& container, Qt::Orientation axis);

template <Qt::Orientation axis>
class GuiLayout_box final : public GuiLayoutOf<BoxLayout> {
public:
    GuiLayout_box() : GuiLayoutOf(axis) {}

    static const PropTable& props()
    {
        static const auto table = extend<GuiLayoutOf>(GuiLayout::props(), {setting(Globals::GAP, &BoxLayout::gap)});
        return table;
    }

    void toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container) override
    {
        toHtmlBox(buffer, depth, container, axis);
    }
};

using GuiLayout_horizontal = GuiLayout_box<Qt::Horizontal>;
using GuiLayout_vertical = GuiLayout_box<Qt::Vertical>;

class GuiLayout_grid final : public GuiLayoutOf<GridLayout> {
public:
    static const PropTable& props();

    // Members beyond rows times columns are left out.
    void toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container) override;
};

class GuiLayout_flow final : public GuiLayoutOf<FlowLayout> {
public:
    static const PropTable& props();

    void toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container) override;

private:
    std::optional<QString> getAlign() const;
    void setAlign(const PropWrite& write);
};

class GuiLayout_border final : public GuiLayoutOf<BorderLayout> {
public:
    static const PropTable& props();

    void toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container) override;
};

class GuiLayout_gridBag final : public GuiLayoutOf<GridBagLayout> {
public:
    // The table has the columns and rows of the last layout pass. Members without a position of their own are left out.
    void toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container) override;
};

// Only in a panel does `top` turn the cards; anywhere else it just says which card is reported.
class GuiLayout_card final : public GuiLayoutOf<CardLayout> {
public:
    static const PropTable& props();

    void setPanel(GuiContainer& panel) override { m_deckPanel = &panel; }
    void cardAdded(GuiContainer& card) override;
    void memberRemoved(const GuiContainer& container, const GuiComp& member) override;
    void toHtmlLayout(StrBuffer& buffer, int depth, GuiContainer& container) override;
    void trace(Tracer& tracer) override;

private:
    void setTop(const PropWrite& write);

    TagPointer<GuiContainer> m_deckPanel;
    Ref<GuiContainer> m_visibleCard;
    bool m_reporting = false;
};

} // namespace zun
