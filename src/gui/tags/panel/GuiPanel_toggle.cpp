/*
 * Keeps the panel's radio options and toggle buttons in one QButtonGroup and turns the group's
 * checked button into the panel's value and back. doPart keeps the group in step with the panel's
 * members, and getValue and setValue work on the group alone. Whether a button goes by position or
 * by caption is asked anew on each access, from the value type that setType lets through.
 */
#include "gui/tags/panel/GuiPanel_toggle.h"

#include "gui/tags/button/ButtonTags.h"

namespace zun {

namespace {

// Null for a part of another kind, which doPart then leaves out of the group.
QAbstractButton* groupButtonOf(AbsNode& part)
{
    return part.is<GuiOption_radio>() || part.is<GuiButton_toggle>() ? &part.as<GuiAbsButton>()->getAbsButton()
                                                                     : nullptr;
}

// The cast is to a reference and so throws for a button without a CaptionFace. The buttons passed
// here come from the group, which takes only what groupButtonOf returns.
QString titleOf(const QAbstractButton& button)
{
    return dynamic_cast<const CaptionFace&>(button).caption().text;
}

} // namespace

const PropTable& GuiPanel_toggle::props()
{
    const auto select = [](GuiPanel_toggle& self, const PropWrite& write) {
        self.setValue(write.location, &write.value);
    };
    const auto type = [](GuiPanel_toggle& self) { return self.GuiComp::getValueType(); };
    // clang-format off
    static const auto table = extend<GuiPanel_toggle>(GuiPanel::props(), {
        {Globals::SELECT, Kind::Vague, &GuiPanel_toggle::getValue, select},
        {Globals::TYPE, Kind::Type, type, &GuiPanel_toggle::setType},
    });
    // clang-format on
    return table;
}

// Membership decides, not the count of members: the `add` and `remove` events may change that too.
Value GuiPanel_toggle::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // Holds the part through the base call, which may drop the panel's own reference to it; the
    // part is used again below.
    const Value held = &part;
    GuiPanel::doPart(env, location, add, part);
    if (QAbstractButton* button = groupButtonOf(part)) {
        // A button already in the group is not added again, since QButtonGroup would take it out
        // and append it, and so change the positions that getValue reports.
        if (indexOfMem(*part.as<GuiComp>()) < 0)
            m_butnGroup.removeButton(button);
        else if (button->group() != &m_butnGroup)
            m_butnGroup.addButton(button);
    }
    return this;
}

// Positions follow the order in which the buttons joined the group. With the second of three
// checked, the value is 1, or that button's caption if the type is string; with none checked it is
// null.
Value GuiPanel_toggle::getValue()
{
    const QList<QAbstractButton*> buttons = m_butnGroup.buttons();
    const auto chosen = std::ranges::find_if(buttons, &QAbstractButton::isChecked);
    if (chosen == buttons.end())
        return NullNode::self;
    if (goesByText())
        return make<StrNode>(titleOf(**chosen));
    return IntNode::create(chosen - buttons.begin());
}

// A value that matches no button leaves the selection as it was; only null clears it.
void GuiPanel_toggle::setValue(Location location, const Value& value)
{
    if (value->isNull())
        clearSelection();
    else if (QAbstractButton* button = buttonFor(location, *value))
        button->setChecked(true);
}

void GuiPanel_toggle::setType(const PropWrite& write)
{
    // Written through the table of GuiPanel, because the entry in this class's own table would
    // lead straight back here.
    if (write.value.equals(*TypeNode::intType) || write.value.equals(*TypeNode::stringType))
        GuiPanel::props().write(*this, Globals::TYPE, write);
    else
        write.refuse("panel.toggle type must be either int or string: ");
}

bool GuiPanel_toggle::goesByText() const
{
    return getValueType()->equals(*TypeNode::stringType);
}

QAbstractButton* GuiPanel_toggle::buttonFor(Location location, const AbsNode& value) const
{
    if (!goesByText()) {
        const int index = value.intValue(env(), location);
        // QList::value gives a null pointer for an index out of range, so 3 or -1 in a group of
        // three finds no button.
        return m_butnGroup.buttons().value(index);
    }
    const QString text = value.strValue(env(), location);
    // Of several buttons with the same caption the first one wins.
    for (QAbstractButton* button : m_butnGroup.buttons()) {
        if (titleOf(*button) == text)
            return button;
    }
    return nullptr;
}

// An exclusive group never lets its last button go.
void GuiPanel_toggle::clearSelection()
{
    m_butnGroup.setExclusive(false);
    for (QAbstractButton* button : m_butnGroup.buttons())
        button->setChecked(false);
    // Switched on again at once, so that the next button checked unchecks the others.
    m_butnGroup.setExclusive(true);
}

} // namespace zun
