// The base of the layout tags, and the bare <Layout>, which has no manager. A layout tag is a value: it keeps its
// manager, and the containers that it is given to only borrow that.
#pragma once

#include "gui/layout/ManagedLayout.h"
#include "gui/tags/GuiAbsComp.h"

namespace zun {

class GuiContainer;

class GuiLayout : public GuiAbsComp {
public:
    virtual std::shared_ptr<LayoutManager> getLayout() const { return nullptr; }

    // Has the manager place the children of that layout from now on.
    void installOn(ManagedLayout& user);

    // A panel has installed the layout.
    virtual void setPanel(GuiContainer&) {}

    // A container with a card layout has taken a card; a container with any layout has lost a member.
    virtual void cardAdded(GuiContainer&) {}
    virtual void memberRemoved(const GuiContainer& /*container*/, const GuiComp& /*member*/) {}

    // Writes the report of the container's members.
    virtual void toHtmlLayout(StrBuffer& /*buffer*/, int /*depth*/, GuiContainer&) {}

protected:
    // Asks for a new layout wherever the manager is at work.
    void managerChanged();

private:
    QList<QPointer<ManagedLayout>> m_users;
};

// A layout tag whose properties are the settings of its manager.
template <class Manager>
class GuiLayoutOf : public GuiLayout {
public:
    std::shared_ptr<LayoutManager> getLayout() const final { return m_manager; }

protected:
    template <class... Arguments>
    explicit GuiLayoutOf(Arguments... arguments) : m_manager(std::make_shared<Manager>(arguments...))
    {}

    Manager& manager() const { return *m_manager; }

    static PropOf<GuiLayoutOf> setting(const QString& name, int Manager::*field)
    {
        const auto get = [field](GuiLayoutOf& self) { return self.manager().*field; };
        const auto set = [field](GuiLayoutOf& self, int value) {
            self.manager().*field = value;
            self.managerChanged();
        };
        return {name, Kind::Int, get, set};
    }

    static PropTable gapProps()
    {
        return extend<GuiLayoutOf>(GuiLayout::props(),
                                   {setting(Globals::H_GAP, &Manager::hGap), setting(Globals::V_GAP, &Manager::vGap)});
    }

private:
    std::shared_ptr<Manager> m_manager;
};

} // namespace zun
