#include "gui/tags/pane/GuiPane_tabbed.h"

namespace zun {

const PropTable& GuiPane_tabbed::props()
{
    using Self = GuiPane_tabbed;
    const auto align = [](Self& self) { return borderSides().nameOf(self.pane().tabSide()); };
    // clang-format off
    static const auto table = extend<Self>(GuiTabHolder::props(), {
        {Globals::FRONT, Kind::Native, &Self::getSelectedTab, &Self::setFront},
        {Globals::ALIGN, Kind::Symbol, align, &Self::setAlign},
        {Globals::CLOSABLE, Kind::Boolean, [](Self& self) { return self.pane().isClosable(); },
                                           [](Self& self, bool on) { self.pane().setClosable(on); }},
    });
    // clang-format on
    return table;
}

void GuiPane_tabbed::enableTabByIdx(int index, bool on)
{
    pane().setTabEnabled(index, on);
    getTab(index)->peer()->setEnabled(on);
    if (on || index != pane().selectedIndex())
        return;
    for (int other = 0; other < countMembers(); ++other) {
        const Peer* content = getTab(other)->peer();
        // The content alone does not tell: another container that shares it may have enabled it again.
        if (pane().isTabEnabled(other) && (!content || content->isEnabled()))
            return pane().select(other);
    }
}

void GuiPane_tabbed::toHtml(StrBuffer& buffer, int indent)
{
    if (!getReport())
        return;
    for (const Ref<GuiComp>& tab : members())
        tab->toHtml(buffer, indent);
}

void GuiPane_tabbed::init(Env&)
{
    own(new TabbedPane);
    const TagPointer tag(this);
    pane().onSelectionChange = [tag] { tag.guarded(&GuiPane_tabbed::selectionChanged); };
    pane().onCloseClick = [tag](int index) { tag.guarded([=](GuiPane_tabbed& self) { self.closeClicked(index); }); };
}

// The first tab becomes the selected one without its action.
void GuiPane_tabbed::addTab(GuiTab& tab)
{
    GuiTabHolder::addTab(tab);
    m_runsActions = true;
}

void GuiPane_tabbed::setFront(const PropWrite& write)
{
    if (const auto* tab = write.value.as<GuiTab>())
        pane().select(indexOfMem(*tab));
    else
        write.refuse("tab component expected: ");
}

void GuiPane_tabbed::setAlign(const PropWrite& write)
{
    const BorderSide side = borderSides().find(write.value.getName()).value_or(BorderSide::Center);
    if (side == BorderSide::Center)
        write.refuse("invalid alignment: ");
    else
        pane().setTabSide(side);
}

// A failure of the one does not hold the other back.
void GuiPane_tabbed::selectionChanged()
{
    const bool actionsFirst = m_actionsFirst;
    if (actionsFirst)
        guarded([this] { runSelectedTab(); });
    guarded([this] { fireEvent(Globals::SELECT); });
    if (m_runsActions && !actionsFirst)
        runSelectedTab();
}

// The event goes to the tab's own method, but only while the pane has one too.
void GuiPane_tabbed::closeClicked(int index)
{
    if (GuiTab* tab = hasEventMethod() ? getTab(index) : nullptr)
        tab->fireEvent(Globals::CLOSE);
}

} // namespace zun
