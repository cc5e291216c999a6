/*
 * Creates the widget behind each button tag and gives the panelled ones their `border` property.
 * Each init() hands a new widget to own() and the result to setUp(), and sets margins only
 * afterwards, because face() dereferences a pointer that setUp() fills in.
 */
#include "gui/tags/button/ButtonTags.h"

#include "gui/layout/WidgetState.h"

namespace zun {

const PropTable& GuiPanelButton::props()
{
    const auto getBorder = [](GuiPanelButton& self, Location location) {
        // Reading stays with GuiComp's table; only the write is this class's own.
        return GuiComp::props().read(self, Globals::BORDER, env(), location);
    };
    // clang-format off
    static const auto table = extend<GuiPanelButton>(GuiAbsButton::props(), {
        {Globals::BORDER, Kind::Symbol, getBorder, &GuiPanelButton::setBorder},
    });
    // clang-format on
    return table;
}

// Any name is accepted; an unknown one gives the usual look.
void GuiPanelButton::setBorder(const PropWrite& write)
{
    widget<ZunButton>().setBorderKind(borderKinds().find(write.value.getName()).value_or(Border::Kind::Titled));
}

void GuiButton::init(Env&)
{
    setUp(own(new ZunButton), false);
    face().setMargin({7, 0, 7, 0});
    setPreferredHeight(widget(), Globals::DEFAULT_COMP_HEIGHT);
}

void GuiButton_toggle::init(Env&)
{
    setUp(own(new ZunButton), true);
    face().setMargin({1, 1, 1, 1});
}

void GuiOption_radio::init(Env&)
{
    setUp(own(new ZunRadioButton), true);
}

void GuiOption_tick::init(Env&)
{
    setUp(own(new ZunCheckBox), true);
    face().setMargin(MARGIN);
}

} // namespace zun
