#include "gui/tags/menu/GuiMenu.h"

#include "gui/peer/WidgetDisposal.h"
#include "gui/tags/menu/GuiToolBar.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>

namespace zun {

namespace {

// An item that is added again moves to the end.
template <class Item>
void enterOrStrike(std::vector<Ref<Item>>& items, QWidget& shownIn, bool add, const Ref<Item>& item)
{
    std::erase(items, item);
    shownIn.removeAction(&item->getMenuItem());
    if (!add)
        return;
    items.push_back(item);
    shownIn.addAction(&item->getMenuItem());
}

// A pop-up may be written among the parts of a container, which then gets a widget that never shows.
class PopupPeer final : public Peer {
public:
    explicit PopupPeer(QMenu& menu) : Peer(new QWidget), m_menu(menu) { Peer::setVisible(false); }

    bool isVisible() const override { return m_menu.isVisible(); }
    void setVisible(bool visible) override
    {
        if (!visible)
            m_menu.hide();
    }

private:
    QWidget& face() const override { return m_menu; }

    QMenu& m_menu;
};

} // namespace

MenuItems::~MenuItems()
{
    if (m_menu)
        WidgetDisposal::add(*m_menu);
}

void MenuItems::doPart(Location location, bool add, AbsNode& part)
{
    const auto* submenu = part.as<GuiMenu>();
    QSet<const MenuItems*> searched;
    if (add && submenu && submenu->items().leadsTo(*this, searched))
        Gui::env().error(location, GuiComp::INSIDE_ITSELF, &part);
    else if (const Ref<GuiMenuItem> item = part.as<GuiMenuItem>())
        enterOrStrike(m_items, menu(), add, item);
    else if (!part.is<GuiSeparator>())
        Gui::env().error(location, "menu item or separator expected: ", &part);
    else if (add)
        menu().addSeparator();
    else
        Gui::env().error(location, "can't remove menu separator");
}

void MenuItems::runEnablePass() const
{
    for (const Ref<GuiMenuItem>& item : std::vector(m_items))
        item->peer()->setEnabled(Gui::env().evalForHost(*item->getEnable())->isTrue());
}

// A menu can be an item of several, so each is searched once.
bool MenuItems::leadsTo(const MenuItems& other, QSet<const MenuItems*>& searched) const
{
    StackGuard::check();
    if (searched.contains(this))
        return false;
    searched.insert(this);
    return this == &other || std::ranges::any_of(m_items, [&](const Ref<GuiMenuItem>& item) {
               return item->is<GuiMenu>() && item->as<GuiMenu>()->items().leadsTo(other, searched);
           });
}

void GuiMenu::init(Env&)
{
    makeItem(false);
    getMenuItem().setMenu(&items().menu());
    attachEnablePass();
    // In a tool bar it is the button that opens the menu.
    listen(&getAbsButton(), &QAbstractButton::clicked, [this] {
        if (widget().isVisible())
            items().menu().popup(widget().mapToGlobal(QPoint(0, widget().height())));
    });
}

const PropTable& GuiMenu_popup::props()
{
    using Self = GuiMenu_popup;
    // clang-format off
    static const auto table = extend<Self>(GuiComp::props(), {
        {Globals::TITLE, Kind::String, [](Self&) { return true; }, Ignore{}},
        {Globals::OWNER, Kind::Vague, &Self::m_owners, &Self::setOwner},
        {Globals::INVOKER, Kind::Native, &Self::getInvoker,
                                         Refuse{"'invoker' property is not setable (use 'owner' instead)"}},
    });
    // clang-format on
    return table;
}

void GuiMenu_popup::trace(Tracer& tracer)
{
    GuiMenuOf::trace(tracer);
    tracer(m_owners);
}

void GuiMenu_popup::init(Env&)
{
    own(std::make_unique<PopupPeer>(items().menu()));
    attachEnablePass();
}

void GuiMenu_popup::addOwner(Location location, AbsNode& value)
{
    StackGuard::check(); // a vector may hold itself
    if (const auto* vector = value.as<VectorNode>()) {
        for (const Value& element : NodeList(vector->getVector()))
            addOwner(location, *element);
    } else if (auto* owner = value.as<GuiComp>()) {
        m_owners->add(owner);
        owner->keepPopup(*this);
        if (owner->getComp())
            offerOn(*owner->getComp());
    } else {
        env().error(location, "owner must be a component or vector of components: ", &value);
    }
}

void GuiMenu_popup::offerOn(QWidget& owner)
{
    const auto open = [this, &owner](QEvent& event) {
        if (!owner.isEnabled() || !peer()->isEnabled())
            return false;
        m_invoker = &owner;
        items().menu().popup(static_cast<QContextMenuEvent&>(event).globalPos());
        event.accept();
        return true;
    };
    watch(owner, {QEvent::ContextMenu}, open);
    // A text area would answer in its viewport with a menu of its own.
    if (const auto* area = qobject_cast<QAbstractScrollArea*>(&owner))
        watch(*area->viewport(), {QEvent::ContextMenu}, open);
}

AbsNode* GuiMenu_popup::getInvoker() const
{
    for (const Value& owner : m_owners->getVector()) {
        if (m_invoker && owner->is<GuiComp>() && owner->as<GuiComp>()->getComp() == m_invoker)
            return owner.get();
    }
    return nullptr;
}

Value GuiMenuBar::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    const Ref<GuiMenu> menu = part.as<GuiMenu>();
    if (!menu) {
        env.error(location, "menu expected: ", &part);
    } else if (!add || menu->mayLinkTo(location, *this)) {
        enterOrStrike(m_menus, widget(), add, menu);
        if (add)
            menu->setParent(this);
    }
    return this;
}

void GuiMenuBar::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    tracer(m_menus);
}

void GuiMenuBar::init(Env&)
{
    own(new MenuBar);
    setReport(false);
}

} // namespace zun
