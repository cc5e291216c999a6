// The base of buttons, options and menu items: title, margins, the selected state, and what a click does.
//
// The order in which `action` and `event` are written counts. An action ends the `select` event that was set before it,
// while a first event method joins the action.
#pragma once

#include "gui/tags/button/GuiCaptioned.h"

namespace zun {

class GuiAbsButton : public GuiCaptioned {
public:
    static const PropTable& props();

    QAbstractButton& getAbsButton() const { return widget<QAbstractButton>(); }
    bool getTickable() const { return getAbsButton().isCheckable(); }

    Value getValue() override { return asTrueFalse(isSelected()); }
    void setValue(Location, const Value& value) override { setSelected(value->isTrue()); }
    void toHtml(StrBuffer& buffer, int indent) override;
    void trace(Tracer& tracer) override;

protected:
    // init() calls it with the button that it has given to own().
    void setUp(CaptionFace& button, bool tickable);

private:
    bool isSelected() const { return getTickable() ? getAbsButton().isChecked() : m_selected; }
    void setSelected(bool selected);
    void setHGap(int gap);
    void setVGap(int gap);

    void setAction(const Value& expression);
    Value getEvent(Location location);
    Value setEvent(const PropWrite& write);
    void registerEvent() override;
    void clicked();

    Value m_action;
    bool m_runsAction = false;
    bool m_firesSelect = false;
    bool m_selected = false; // of a button that cannot show it
};

} // namespace zun
