#include "gui/tags/graph/GuiDrawn.h"

namespace zun {

namespace {

template <class... Args>
std::function<void(Args...)> guardedHook(GuiDrawn* tag, void (GuiDrawn::*hook)(Args...))
{
    return
        [self = TagPointer(tag), hook](Args... args) { self.guarded([&](GuiDrawn& held) { (held.*hook)(args...); }); };
}

} // namespace

void GuiDrawn::init(Env&)
{
    GraphPanel& panel = own(new GraphPanel);
    panel.onRender = guardedHook(this, &GuiDrawn::render);
    panel.onHover = guardedHook(this, &GuiDrawn::onMouseMoved);
    panel.onDrag = guardedHook(this, &GuiDrawn::onMouseDragged);
    panel.onClick = guardedHook(this, &GuiDrawn::onMouseClicked);
}

} // namespace zun
