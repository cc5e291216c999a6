/*
 * Builds the window behind a frame or a dialog and links it to the tag. init() has to run first,
 * since it makes the peer through which all the other methods reach the window. From then on the
 * window's signals come back to the tag: the close box calls closeBoxPressed(), and being shown or
 * hidden switches whether the tag is kept alive. Maintaining starts here and goes down to the
 * members that the derived class lets through.
 */
#include "gui/tags/window/GuiWindow.h"

#include "gui/layout/BorderLayout.h"
#include "gui/layout/ManagedLayout.h"
#include "gui/layout/WidgetState.h"
#include "misc/ScopedValue.h"
#include "platform/window/ProgramWindow.h"

#include <QPushButton>

namespace zun {

namespace {

// The peer's widget is the whole window, while its face is the content widget inside, next to
// which the menu bar has a place of its own.
class WindowPeer final : public Peer {
public:
    WindowPeer() : Peer(new InnerWindow)
    {
        auto* content = new QWidget;
        // A border layout is what a window has until its markup gives another.
        new ManagedLayout(*content, std::make_shared<BorderLayout>());
        window().setContent(content);
    }

    bool isPlaced() const { return m_placed; }

    bool isVisible() const override { return window().isShown(); }
    void setVisible(bool visible) override { window().setVisible(visible); }

    void moveTo(int x, int y) override
    {
        // Only moves that go through the peer count as placing. Centring and maximising a dialog
        // work on the window itself and leave this false, so the dialog is centred again the next
        // time it is shown.
        m_placed = true;
        Peer::moveTo(x, y);
    }

private:
    InnerWindow& window() const { return static_cast<InnerWindow&>(widget()); }
    QWidget& face() const override { return *window().content(); }

    bool m_placed = false;
};

} // namespace

const PropTable& GuiWindow::props()
{
    const auto image = [](GuiWindow& self) { return self.m_image.source(); };
    const auto decorated = [](GuiWindow& self) { return self.window().isDecorated(); };
    const auto setDecorated = [](GuiWindow& self, bool on) { self.window().setDecorated(on); };
    // clang-format off
    static const auto table = extend<GuiWindow>(GuiContainer::props(), {
        {Globals::IMAGE, Kind::Vague, image, &GuiWindow::setImage},
        {Globals::DECORATE, Kind::Boolean, decorated, setDecorated},
    });
    // clang-format on
    return table;
}

void GuiWindow::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    // The menu bar of a frame is no member, so the container does not trace it.
    tracer(m_menuBar);
    m_image.trace(tracer);
}

void GuiWindow::init(Env&)
{
    own(std::make_unique<WindowPeer>());
    window().setCloseAction([self = TagPointer(this)] { self.guarded(&GuiWindow::closeBoxPressed); });
    listen(&window(), &InnerWindow::shownChanged, [this](bool shown) { keepAlive(shown); });
}

void GuiWindow::initializeComp(Env& env, Component* parent)
{
    GuiContainer::initializeComp(env, parent);
    // A window that its own markup shows took its size and focus while it was still empty.
    if (!window().isShown() || window().isIconified() || window().size() == screenSize())
        return;
    // Only a shown window of ordinary size gets here. One that is iconified or fills the screen
    // keeps the size it was given.
    window().resize(preferredSize(window()));
    window().bringToFront();
}

void GuiWindow::maintainDown(bool force)
{
    // Each pass gets a new number. If one starts inside another, say 8 within 7, the inner one
    // runs as 8 and the outer goes on as 7 when it is back.
    static quint64 passesBegun = 0;
    const ScopedValue pass(s_pass, ++passesBegun);
    for (const Ref<GuiComp>& member : members()) {
        if (maintains(*member))
            member->maintainDown(force);
    }
}

bool GuiWindow::isPlaced() const
{
    // The cast holds because init() gives a window no other kind of peer.
    return static_cast<const WindowPeer*>(peer())->isPlaced();
}

bool GuiWindow::isMenuBar(const GuiComp& component)
{
    return component.tagName() == u"MenuBar";
}

void GuiWindow::showMenuBar(GuiComp& bar)
{
    m_menuBar = &bar;
    window().setMenuBar(bar.getComp());
}

void GuiWindow::takeMenuBar(const GuiComp& bar)
{
    // remove() calls this for any member, so a component that is not the menu bar must change
    // nothing.
    if (m_menuBar != &bar)
        return;
    window().setMenuBar(nullptr);
    m_menuBar = nullptr;
}

void GuiWindow::remove(GuiComp& member)
{
    // Removing the member may drop the last other reference to it, and the two calls after that
    // still use it.
    const Ref<GuiComp> held(&member);
    removeMem(member);
    takeMenuBar(member);
    takeWidgetOf(member);
}

GuiComp* GuiWindow::getEnter() const
{
    const QPushButton* button = window().defaultButton();
    return button ? findComp(button) : nullptr;
}

bool GuiWindow::setEnter(AbsNode& value)
{
    const auto* component = value.as<GuiComp>();
    // Both the tag and the widget are tested, so another component that happens to be built on a
    // QPushButton is refused.
    auto* button =
        component && component->tagName() == u"Button" ? qobject_cast<QPushButton*>(component->getComp()) : nullptr;
    // A wrong value keeps the earlier default button. The result lets the caller choose whether to
    // report it.
    if (button)
        window().setDefaultButton(button);
    return button;
}

void GuiWindow::setImage(const PropWrite& write)
{
    m_image.set(*this, write, [this](const QImage& image) { window().setIcon(QPixmap::fromImage(image)); });
}

} // namespace zun
