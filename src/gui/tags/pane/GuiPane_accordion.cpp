/*
 * Adds header presses to what the tab holder already does. A press comes back from the widget
 * through one guarded callback and leads to butnPressed, while a script's write goes through a
 * range check straight to the stack.
 */
#include "gui/tags/pane/GuiPane_accordion.h"

#include "gui/pane/ZunAccordion.h"

namespace zun {

const PropTable& GuiPane_accordion::props()
{
    using Self = GuiPane_accordion;
    const auto selected = [](Self& self) { return self.stack().selectedIndex(); };
    static const auto table =
        extend<Self>(GuiTabHolder::props(), {{Globals::SELECT, Kind::Int, selected, &Self::setSelected}});
    return table;
}

void GuiPane_accordion::toHtml(StrBuffer& buffer, int indent)
{
    if (const Ref<GuiTab> tab = getSelectedTab())
        tab->toHtml(buffer, indent);
}

void GuiPane_accordion::init(Env&)
{
    // The callback holds a TagPointer and not a bare this, since the widget's callback does not
    // itself keep the tag alive.
    own(new ZunAccordion).onHeaderPress = [tag = TagPointer(this)] { tag.guarded(&GuiPane_accordion::butnPressed); };
}

// With three tabs, 0 to 2 are selected, while 3 and -1 change nothing.
void GuiPane_accordion::setSelected(const PropWrite& write)
{
    // Compared before it is made an int, so that no large or negative number wraps round onto a tab.
    if (const auto* number = write.value.as<NumberNode>();
        number && number->getValue() >= 0 && number->getValue() < stack().count())
        stack().select(int(number->getValue()));
}

void GuiPane_accordion::butnPressed()
{
    // The event comes first, so if its method selects another tab, it is that tab's action that
    // runs.
    fireEvent(Globals::SELECT);
    runSelectedTab();
}

} // namespace zun
