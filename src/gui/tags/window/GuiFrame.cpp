/*
 * Drives an application window: it sorts the parts of the tag into layout, menu bar and members,
 * answers the close box, and turns the `state` property into the window's two flags and back. The
 * frame made last is also remembered for the whole program. Before a frame is first shown, a
 * forced maintain pass has to treat it as visible, for which a flag is raised for just that pass.
 */
#include "gui/tags/window/GuiFrame.h"

#include "gui/layout/ManagedLayout.h"
#include "gui/tags/layout/GuiLayout.h"
#include "misc/ScopedValue.h"

namespace zun {

namespace {

// It holds a reference, so the last frame stays alive, hidden or not, until another one is made.
constinit Immortal<Ref<GuiFrame>> lastFrame;

} // namespace

const PropTable& GuiFrame::props()
{
    const auto sizeable = [](GuiFrame& self) { return self.window().isResizable(); };
    const auto setSizeable = [](GuiFrame& self, bool on) { self.window().setResizable(on); };
    // A value that is no button leaves the default button as it was, and nothing is reported.
    const auto setEnter = [](GuiFrame& self, const Value& value) { self.setEnter(*value); };
    // clang-format off
    static const auto table = extend<GuiFrame>(GuiWindow::props(), {
        {Globals::SIZEABLE, Kind::Boolean, sizeable, setSizeable},
        {Globals::TITLE, Kind::String, &GuiFrame::getTitle, &GuiFrame::setTitle},
        {Globals::ENTER, Kind::Native, &GuiFrame::getEnter, setEnter},
        {Globals::STATE, Kind::Symbol, &GuiFrame::getState, &GuiFrame::setState},
    });
    // clang-format on
    return table;
}

InnerWindow* GuiFrame::getLastFrame()
{
    return *lastFrame ? &(*lastFrame)->window() : nullptr;
}

void GuiFrame::maintainBeforeShowing()
{
    // While this is set showsMembers() is true though the window is still hidden. It is put back
    // when the scope ends, after an exception too.
    const ScopedValue counted(m_aboutToShow, true);
    maintainDown(true);
}

Value GuiFrame::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    if (auto* layout = part.as<GuiLayout>()) {
        // A further layout replaces the one in use, so a frame is never without one.
        if (add)
            setLayout(*layout);
        else
            env.error(location, "can't remove frame layout");
    } else if (GuiComp* component = allowedCompPart(part); !component) {
        env.error(location, "invalid frame part: ", &part);
    } else if (!add) {
        // Removal is tested before the menu bar, because remove() takes away a menu bar as well as
        // a member.
        remove(*component);
    } else if (isMenuBar(*component)) {
        showMenuBar(*component); // it does not become a member
    } else {
        this->add(location, *component);
    }
    return this;
}

void GuiFrame::init(Env& env)
{
    // The base class makes the window. The frame is made known only afterwards, so getLastFrame()
    // finds a window in it.
    GuiWindow::init(env);
    *lastFrame = this;
}

void GuiFrame::addConstrained(Location location, GuiComp& member, const Constraint& constraint)
{
    // A member that is refused by either test must not reach the layout.
    if (member.mayLinkTo(location, *this) && addMem(member))
        getManagedLayout().add(*member.getComp(), constraint);
}

// An event method that fails keeps the frame open.
void GuiFrame::closeBoxPressed()
{
    if (!hasEventMethod())
        return;
    fireEvent(Globals::CLOSE);
    window().hide();
}

void GuiFrame::setTitle(const PropWrite& write)
{
    window().setTitle(write.env.checkStr(write.location, write.value).getValue());
}

std::optional<QString> GuiFrame::getState() const
{
    // Maximised goes first, so a window that is both maximised and iconified reads as maximised.
    if (window().isMaximised())
        return Globals::MAX;
    return window().isIconified() ? std::optional(Globals::MIN) : std::nullopt;
}

void GuiFrame::setState(const PropWrite& write)
{
    const bool maximise = SymNode::isSymNamed(write.value, Globals::MAX);
    if (SymNode::isSymNamed(write.value, Globals::MIN)) {
        // Without this a maximised frame would go on reading as maximised, since getState() asks
        // for that first.
        window().setMaximised(false);
        window().setIconified(true);
    } else if (maximise || write.isNull()) {
        // Null comes here with `maximise` false, which clears both flags and gives the normal
        // window back.
        window().setIconified(false);
        window().setMaximised(maximise);
    } else {
        write.refuse("invalid frame state: ");
    }
}

} // namespace zun
