// The base of the number, time and date tags. Each is a ZunNumericField, which holds the value and fires the events.
//
// Asking the peer to pass the focus on commits the typed text first, which is how a grid or table ends an edit.
#pragma once

#include "gui/field/ZunNumericField.h"
#include "gui/tags/GuiComp.h"

namespace zun {

class GuiAbsNumeric : public GuiComp {
public:
    static const PropTable& props();

    ZunNumericField& getNumericField() const { return widget<ZunNumericField>(); }

    // "center", "east" or "west"; any other name is reported.
    void setAlign(Location location, const QString& name);

    // Null while any date will do.
    virtual const VectorNode* getLimit() const { return nullptr; }

    Value getValue() override { return getNumericField().getNodeValue(); }
    void setValue(Location, const Value& value) override { getNumericField().setValue(*value); }
    void selectAll() override;
    bool privateEvent(const QKeyEvent& event) override;

protected:
    void init(Env& env) override;

private:
    QColor getBackground() const;
};

} // namespace zun
