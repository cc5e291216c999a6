// <Panel.toggle>: a panel whose radio options and toggle buttons exclude each other. It is bound and saved like one
// field, whose value is the chosen button's position or, with `type` string, its text.
//
// Only direct parts are in the group; one inside a <Lay> or a nested panel is not.
#pragma once

#include "gui/tags/panel/GuiPanel.h"

#include <QButtonGroup>

namespace zun {

class GuiPanel_toggle final : public GuiPanel {
public:
    static const PropTable& props();

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;

    Value getValue() override;
    void setValue(Location location, const Value& value) override;
    bool bind(Location location, const Value& record) override { return GuiComp::bind(location, record); }
    bool save(Location location, const Value& record) override { return GuiComp::save(location, record); }

private:
    void setType(const PropWrite& write);
    bool goesByText() const;
    QAbstractButton* buttonFor(Location location, const AbsNode& value) const;
    void clearSelection();

    QButtonGroup m_butnGroup;
};

} // namespace zun
