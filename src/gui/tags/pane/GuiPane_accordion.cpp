#include "gui/tags/pane/GuiPane_accordion.h"

#include "gui/pane/ZunAccordion.h"

namespace zun {

void GuiPane_accordion::toHtml(StrBuffer& buffer, int indent)
{
    if (const Ref<GuiTab> tab = getSelectedTab())
        tab->toHtml(buffer, indent);
}

void GuiPane_accordion::init(Env&)
{
    own(new ZunAccordion).onHeaderPress = [tag = TagPointer(this)] { tag.guarded(&GuiPane_accordion::butnPressed); };
}

void GuiPane_accordion::butnPressed()
{
    fireEvent(Globals::SELECT);
    runSelectedTab();
}

} // namespace zun
