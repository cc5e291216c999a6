/*
 * Keeps the members, m_shown and the pages of the TabStack in the same order. Adding appends to
 * all of them, removing takes the same index out of each, and showContent replaces a single entry.
 * Code that changes one must change the others, or an index from the widget would name the wrong
 * tab.
 */
#include "gui/tags/pane/GuiTabHolder.h"

namespace zun {

const PropTable& GuiTabHolder::props()
{
    // clang-format off
    static const auto table = extend<GuiTabHolder>(GuiContainer::props(), {
        {Globals::COUNT, Kind::Int, &GuiTabHolder::countMembers, Refuse{"can't set 'count' property"}},
        {Globals::SELECT, Kind::Int, [](GuiTabHolder& self) { return self.stack().selectedIndex(); },
                                     [](GuiTabHolder& self, int index) { self.stack().select(index); }},
    });
    // clang-format on
    return table;
}

// A tab that is already a member is passed over without an error, so it does not get a second
// page.
Value GuiTabHolder::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    const Ref<GuiTab> tab = part.as<GuiTab>();
    if (!tab)
        env.error(location, "GUI tab expected: ", &part);
    else if (!add)
        removeTab(*tab);
    else if (indexOfMem(*tab) < 0 && tab->mayLinkTo(location, *this))
        addTab(*tab);
    return this;
}

void GuiTabHolder::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    tracer(m_shown);
}

void GuiTabHolder::addTab(GuiTab& tab)
{
    addMem(tab);
    m_shown.emplace_back(tab.getContent());
    stack().appendTab(tab.getComp(), tab.label());
}

void GuiTabHolder::showContent(int index)
{
    const Ref<GuiTab> tab = getTab(index);
    // The former content stays referenced until the page has taken the new one.
    const Ref<GuiComp> former = std::exchange(m_shown[index], tab->getContent());
    stack().setContent(index, tab->getComp());
}

void GuiTabHolder::runSelectedTab()
{
    // The Ref holds the tab while its action runs, even if the action removes it from the pane.
    if (const Ref<GuiTab> tab = getSelectedTab())
        tab->onSelect(this);
    else
        maintainGui();
}

void GuiTabHolder::removeTab(GuiTab& tab)
{
    // The index has to be taken while the tab is still a member. With three tabs, removing index 1
    // moves the last from 2 to 1 in every list.
    const int index = indexOfMem(tab);
    if (!removeMem(tab))
        return;
    // This reference outlasts the erase, so the content is held until its page is gone.
    const Ref<GuiComp> shown = m_shown[index];
    m_shown.erase(m_shown.begin() + index);
    stack().removeTab(index);
}

} // namespace zun
