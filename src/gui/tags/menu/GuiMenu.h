// <MenuBar>, <Menu> and <Menu.popup>.
//
// Menus take no part in the maintain pass, and their items are not members and have no parent. Instead a menu evaluates
// its items' `enable` as it opens and as it closes.
#pragma once

#include "gui/tags/GuiContainer.h"
#include "gui/tags/menu/GuiMenuItem.h"

namespace zun {

// The items of a menu or a pop-up, and the window that shows them.
class MenuItems {
public:
    MenuItems() = default;
    MenuItems(const MenuItems&) = delete;
    ~MenuItems();

    Menu& menu() const { return *m_menu; }

    void doPart(Location location, bool add, AbsNode& part);

    // Runs in the frame on top. An expression that throws ends it.
    void runEnablePass() const;

    void trace(Tracer& tracer) { tracer(m_items); }

private:
    bool leadsTo(const MenuItems& other, QSet<const MenuItems*>& searched) const;

    QPointer<Menu> m_menu = new Menu;
    std::vector<Ref<GuiMenuItem>> m_items;
};

// What the two kinds of menu add to their different bases.
template <class Base>
class GuiMenuOf : public Base {
public:
    const MenuItems& items() const { return m_items; }

    Value doPart(Env&, Location location, bool add, AbsNode& part) override
    {
        m_items.doPart(location, add, part);
        return this;
    }

    void maintainDown(bool) override {}

    void trace(Tracer& tracer) override
    {
        Base::trace(tracer);
        m_items.trace(tracer);
    }

protected:
    void attachEnablePass()
    {
        for (const auto signal : {&QMenu::aboutToShow, &QMenu::aboutToHide}) {
            this->listen(&m_items.menu(), signal, [this] {
                const typename Base::DisFrame frame(*this);
                m_items.runEnablePass();
            });
        }
    }

private:
    MenuItems m_items;
};

class GuiMenu final : public GuiMenuOf<GuiMenuItem> {
    void init(Env& env) override;
};

// It opens where the user asks one of its owners for a context menu.
class GuiMenu_popup final : public GuiMenuOf<GuiComp> {
public:
    static const PropTable& props();

    void toHtml(StrBuffer&, int) override {}
    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;

    void setOwner(const PropWrite& write) { addOwner(write.location, derefVal(write.value)); }
    void addOwner(Location location, AbsNode& value);
    void offerOn(QWidget& owner);
    AbsNode* getInvoker() const;

    Ref<VectorNode> m_owners = make<VectorNode>();
    QPointer<QWidget> m_invoker;
};

class GuiMenuBar final : public GuiContainer {
public:
    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;

    std::vector<Ref<GuiMenu>> m_menus;
};

} // namespace zun
