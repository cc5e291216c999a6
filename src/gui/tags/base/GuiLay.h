// <Lay>: wraps one component and gives it a cell of a grid-bag layout.
#pragma once

#include "gui/tags/GuiComp.h"

namespace zun {

class GuiLay final : public GuiAbsComp {
public:
    static const PropTable& props();

    // The record itself goes to the layout, so later writes count.
    const GridBagCell& getCons() const { return m_cell; }
    GuiComp* getInner() const { return m_inner.get(); }

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void trace(Tracer& tracer) override;

private:
    template <class Field>
    static PropOf<GuiLay> cellField(const QString& name, Kind kind, Field GridBagConstraints::*field);

    std::optional<QString> getAlign() const;
    void setAlign(const PropWrite& write);
    std::optional<QString> getFill() const;
    void setFill(const PropWrite& write);
    int getMargin() const { return m_cell->insets.left(); }
    void setMargin(int margin);
    void cellChanged();

    GridBagCell m_cell = std::make_shared<GridBagConstraints>(GridBagConstraints{.weightx = 1});
    Ref<GuiComp> m_inner;
};

} // namespace zun
