/*
 * Gives buttons their selected state, their margins and their answer to a click. Property writes
 * put the checked state and the margins straight on the widget, while `action` and `event` set two
 * flags that clicked() reads later. A button that is not checkable keeps its selected state in a
 * field instead.
 */
#include "gui/tags/button/GuiAbsButton.h"

#include <QButtonGroup>

namespace zun {

const PropTable& GuiAbsButton::props()
{
    using namespace Globals;
    using Self = GuiAbsButton;
    // clang-format off
    static const auto table = extend<Self>(GuiCaptioned::props(), {
        {TITLE, Kind::String, &Self::getTitle, &Self::setTitle},
        {H_GAP, Kind::Int, [](Self& self) { return self.face().margin().left(); }, &Self::setHGap},
        {V_GAP, Kind::Int, [](Self& self) { return self.face().margin().top(); }, &Self::setVGap},
        {SELECT, Kind::Boolean, &Self::isSelected, &Self::setSelected},
        {ACTION, Kind::Vague, &Self::m_action, &Self::setAction},
        {EVENT, Kind::Identifier, &Self::getEvent, &Self::setEvent},
    });
    // clang-format on
    return table;
}

void GuiAbsButton::toHtml(StrBuffer& buffer, int indent)
{
    if (!getTickable())
        return;
    htmlIndent(buffer, indent);
    buffer.append((isSelected() ? "[x] " : "[ ] ") + getTitle());
}

void GuiAbsButton::trace(Tracer& tracer)
{
    GuiCaptioned::trace(tracer);
    tracer(m_action);
}

void GuiAbsButton::setUp(CaptionFace& button, bool tickable)
{
    setFace(button);
    getAbsButton().setCheckable(tickable);
    listen(&getAbsButton(), &QAbstractButton::clicked, [this] { clicked(); });
}

void GuiAbsButton::setSelected(bool selected)
{
    m_selected = selected;
    // An exclusive group would not let its chosen button go.
    QButtonGroup* group = getAbsButton().group();
    // The group stops being exclusive only while its button is unchecked; selecting a button
    // leaves it to the group to uncheck the others.
    const bool loosens = !selected && group && group->exclusive();
    if (loosens)
        group->setExclusive(false);
    getAbsButton().setChecked(selected);
    if (loosens)
        group->setExclusive(true);
}

void GuiAbsButton::setHGap(int gap)
{
    // One gap serves both sides: a gap of 3 turns {7, 0, 7, 0} into {3, 0, 3, 0}.
    face().setMargin({gap, face().margin().top(), gap, face().margin().bottom()});
}

void GuiAbsButton::setVGap(int gap)
{
    face().setMargin({face().margin().left(), gap, face().margin().right(), gap});
}

void GuiAbsButton::setAction(const Value& expression)
{
    m_action = expression;
    m_runsAction = true;
    m_firesSelect = false;
}

Value GuiAbsButton::getEvent(Location location)
{
    // A button that is not checkable has no event to read: the answer is void and GuiComp is not
    // asked.
    return getTickable() ? GuiComp::props().read(*this, Globals::EVENT, env(), location) : VoidNode::self;
}

Value GuiAbsButton::setEvent(const PropWrite& write)
{
    return getTickable() ? GuiComp::props().write(*this, Globals::EVENT, write) : VoidNode::self;
}

// An event method that is written again takes back the place that an action took from it.
void GuiAbsButton::registerEvent()
{
    // Writing event, action, event leaves only the event; writing action and then a first event
    // leaves both flags set.
    if (hasEventMethod() && !m_firesSelect)
        m_runsAction = false;
    m_firesSelect = true;
}

void GuiAbsButton::clicked()
{
    // Read before the action runs, since the action may itself write `event` or `action` and so
    // change the flag during this click.
    const bool firesSelect = m_firesSelect;
    if (m_runsAction) {
        evalDelayedExpr(this, m_action);
        maintainGui();
    }
    if (firesSelect) {
        guarded([this] { fireEvent(Globals::SELECT); });
        maintainGui();
    }
}

} // namespace zun
