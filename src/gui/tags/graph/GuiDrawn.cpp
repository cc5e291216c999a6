/*
 * Creates the panel, routes its render and mouse callbacks to the tag's virtual hooks, and notes
 * the error count at the start of a pass so that a failing one can be cut short.
 */
#include "gui/tags/graph/GuiDrawn.h"

#include "io/IOUtil.h"
#include "misc/ScopedValue.h"
#include "platform/window/Theme.h"

namespace zun {

namespace {

// A model that fails for every sample would otherwise hold up the program for minutes.
constexpr int MOST_ERRORS_IN_PASS = 100;

template <class... Args>
std::function<void(Args...)> guardedHook(GuiDrawn* tag, void (GuiDrawn::*hook)(Args...))
{
    // The call goes through a member pointer, so a virtual hook reaches the derived tag's
    // override.
    return
        [self = TagPointer(tag), hook](Args... args) { self.guarded([&](GuiDrawn& held) { (held.*hook)(args...); }); };
}

} // namespace

void GuiDrawn::init(Env&)
{
    GraphPanel& panel = own(new GraphPanel);
    panel.onRender = guardedHook(this, &GuiDrawn::runPass);
    panel.onHover = guardedHook(this, &GuiDrawn::onMouseMoved);
    panel.onDrag = guardedHook(this, &GuiDrawn::onMouseDragged);
    panel.onClick = guardedHook(this, &GuiDrawn::onMouseClicked);
}

QColor GuiDrawn::textColour() const
{
    return getPanel().isEnabled() ? peer()->foreground() : Theme::DISABLED_TEXT;
}

void GuiDrawn::runPass(Drawing& drawing)
{
    const ScopedValue counting(m_errorsBeforePass, IOUtil::countLoggedErrors());
    render(drawing);
}

bool GuiDrawn::keepsFailing() const
{
    // Without a stored count the answer is false. If 40 errors were logged before the pass, it
    // turns true at 140.
    return m_errorsBeforePass && IOUtil::countLoggedErrors() - *m_errorsBeforePass >= MOST_ERRORS_IN_PASS;
}

} // namespace zun
