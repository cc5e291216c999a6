#include "gui/tags/button/GuiLabel.h"

#include <QMouseEvent>

namespace zun {

const PropTable& GuiLabel::props()
{
    const auto setTitle = [](GuiLabel& self, const Value& value) { self.setTitle(value->toString()); };
    // clang-format off
    static const auto table = extend<GuiLabel>(GuiCaptioned::props(), {
        {Globals::TITLE, Kind::String, &GuiLabel::getTitle, setTitle},
    });
    // clang-format on
    return table;
}

void GuiLabel::setValue(Location, const Value& value)
{
    setTitle(value->isNull() ? QString() : value->is<SymNode>() ? value->getName() : value->toString());
}

void GuiLabel::init(Env&)
{
    setFace(own(new ZunLabel));
}

// Forms are full of labels and few of them are ever clicked, so only those with an event method watch the mouse.
void GuiLabel::registerEvent()
{
    if (std::exchange(m_listens, true))
        return;
    using enum QEvent::Type;
    watch(widget(), {MouseButtonPress, MouseButtonDblClick, MouseButtonRelease}, [this](QEvent& event) {
        followMouse(static_cast<QMouseEvent&>(event));
        return false;
    });
}

void GuiLabel::followMouse(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton || !widget().isEnabled())
        return;
    const bool wasPressed = std::exchange(m_pressed, event.type() != QEvent::MouseButtonRelease);
    if (wasPressed && !m_pressed && widget().rect().contains(event.position().toPoint()))
        fireEvent(Globals::CLICK);
}

} // namespace zun
