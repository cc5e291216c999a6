/*
 * Ties a dialog to its owner, and keeps its place and its state. Creation has a fixed order:
 * init() makes the window modal and listens for it being shown, then initializeComp() settles the
 * owner before the base class applies the properties, and centres the dialog last. Afterwards the
 * owner can't change, and showing the dialog centres it again unless a script has placed it. Most
 * properties have no field here but are read from the window itself.
 */
#include "gui/tags/window/GuiDialog.h"

#include "gui/layout/ManagedLayout.h"
#include "gui/tags/base/GuiLay.h"
#include "gui/tags/layout/GuiLayout.h"
#include "parse/node/decl/GuiDefNode.h"
#include "platform/window/ProgramWindow.h"

namespace zun {

const PropTable& GuiDialog::props()
{
    // `fixed` is the opposite of the window's own setting: writing true calls setResizable(false).
    const auto fixed = [](GuiDialog& self) { return !self.window().isResizable(); };
    const auto setFixed = [](GuiDialog& self, bool on) { self.window().setResizable(!on); };
    const auto modal = [](GuiDialog& self) { return self.window().isModal(); };
    const auto setModal = [](GuiDialog& self, bool on) { self.window().setModal(on); };
    const auto shown = [](GuiDialog& self) { return self.window().isShown(); };
    const auto show = [](GuiDialog& self, bool on) { self.window().setVisible(on); };
    const auto setTitle = [](GuiDialog& self, const Value& value) { self.window().setTitle(value->getName()); };
    // clang-format off
    static const auto table = extend<GuiDialog>(GuiWindow::props(), {
        {Globals::OWNER, Kind::Native, &GuiDialog::m_owner, &GuiDialog::setOwner},
        {Globals::FIXED, Kind::Boolean, fixed, setFixed},
        {Globals::MODAL, Kind::Boolean, modal, setModal},
        {Globals::SHOW, Kind::Boolean, shown, show},
        {Globals::TITLE, Kind::String, &GuiDialog::getTitle, setTitle},
        {Globals::ENTER, Kind::Native, &GuiDialog::getEnter, &GuiDialog::setEnterProp},
        {Globals::STATE, Kind::Symbol, &GuiDialog::getState, &GuiDialog::setState},
    });
    // clang-format on
    return table;
}

Value GuiDialog::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // The order of the tests counts. An empty cell is caught before doMemberPart() sees it, so it
    // gets a message of its own, while a cell with content fails that test and goes on as a
    // member.
    if (auto* layout = part.as<GuiLayout>())
        doLayoutPart(location, add, *layout, "dialog");
    else if (const auto* cell = part.as<GuiLay>(); cell && !cell->getInner())
        env.error(location, "cell has no content");
    else if (!doMemberPart(location, add, part))
        env.error(location, "invalid dialog part: ", &part);
    return this;
}

void GuiDialog::trace(Tracer& tracer)
{
    GuiWindow::trace(tracer);
    tracer(m_owner);
}

void GuiDialog::init(Env& env)
{
    GuiWindow::init(env);
    // This is only the default. It is set before the properties are applied, so a written `modal`
    // overrides it.
    window().setModal(true);
    // The signal comes for hiding too, which centreUnlessPlaced() sorts out by asking whether the
    // window is shown.
    listen(&window(), &InnerWindow::shownChanged, [this] { centreUnlessPlaced(); });
}

void GuiDialog::initializeComp(Env& env, Component* parent)
{
    findOwner();
    GuiWindow::initializeComp(env, parent);
    // A dialog that its own markup shows was centred at the size it had then. The base class has
    // since given it its preferred size, so it must be centred again.
    centreUnlessPlaced();
}

void GuiDialog::addConstrained(Location location, GuiComp& member, const Constraint& constraint)
{
    if (!member.mayLinkTo(location, *this))
        return;
    addMem(member);
    // Unlike in a frame, the menu bar has become a member by now, but it goes to the window and
    // not into the layout.
    if (isMenuBar(member))
        showMenuBar(member);
    else
        getManagedLayout().add(*member.getComp(), constraint);
}

void GuiDialog::closeBoxPressed()
{
    // The event has a guard of its own so that the dialog is hidden even when the event method
    // fails.
    guarded([this] { fireEvent(Globals::CLOSE); });
    window().hide();
}

// The owner is settled before any property is applied, so here even a bare name is evaluated.
void GuiDialog::findOwner()
{
    if (!getDef().getTag().hasProp(Globals::OWNER))
        return;
    // The property pass will write the same owner once more. This flag lets that one write
    // through; setOwner() clears it, so each later write is refused. Without a written owner it
    // stays false and the first write is refused already.
    m_ignoreOwner = true;
    const DisFrame frame(*this);
    const Value written = getDef().getTag().evalProp(env(), Globals::OWNER);
    AbsNode& owner = derefVal(*written);
    // Anything but a window leaves this null. The dialog is then made without an owner, after one
    // of the two reports below.
    m_owner = owner.as<GuiWindow>();
    if (m_owner)
        window().setOwner(&m_owner->window());
    else if (owner.isNull())
        env().error(this, "owner evaluated to null");
    else
        env().error(this, "dialog owner must be a frame, dialog, or wizard: ", &owner);
}

// A dialog that no script has placed opens over its owner rather than in the corner.
void GuiDialog::centreUnlessPlaced()
{
    if (window().isShown() && !isPlaced() && !getState())
        window().centreOver(m_owner ? &m_owner->window() : nullptr);
}

void GuiDialog::setOwner(const PropWrite& write)
{
    if (!std::exchange(m_ignoreOwner, false))
        write.refuse("dialog owner can't be set after dialog creation: ");
}

void GuiDialog::setEnterProp(const PropWrite& write)
{
    if (!setEnter(write.value))
        write.refuse("dialog default button expected: ");
}

std::optional<QString> GuiDialog::getState() const
{
    // Worked out from the size alone: a dialog exactly as large as the screen counts as maximised,
    // whoever made it so.
    return window().size() == screenSize() ? std::optional(Globals::MAX) : std::nullopt;
}

void GuiDialog::setState(const PropWrite& write)
{
    if (SymNode::isSymNamed(write.value, Globals::MAX)) {
        // Writing the state twice must not save the full-screen bounds. A dialog of 400 by 300
        // would otherwise forget that size at the second write, and null could not bring it back.
        if (!getState())
            m_normalBounds = window().geometry();
        window().setGeometry({QPoint(), screenSize()});
    } else if (!write.isNull()) {
        write.refuse("invalid dialog state: ");
    } else if (window().isMaximised()) {
        window().setMaximised(false); // the user did that, and the window knows the way back
    } else if (m_normalBounds) {
        window().setGeometry(*m_normalBounds);
        if (window().isShown())
            window().validate();
    }
}

} // namespace zun
