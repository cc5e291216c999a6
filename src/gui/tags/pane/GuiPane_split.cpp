/*
 * Maps four side names onto the two slots of a SplitPane. A component arrives either as a part,
 * whose side resolveWhere reads from the component itself, or by a write to a side property. Both
 * ways end in setSide, which checks it, records it in m_slots, makes it a member and places its
 * widget. The side properties read m_slots and not the widget, so one can read as null while its
 * old component still shows.
 */
#include "gui/tags/pane/GuiPane_split.h"

#include "gui/GuiUtil.h"
#include "gui/tags/layout/LayoutTags.h"
#include "misc/Numbers.h"

namespace zun {

namespace {

// Every side but west and north falls to Second, the centre included, so a caller has to sort out
// the centre first.
SplitPane::Slot slotOf(BorderSide side)
{
    return side == BorderSide::West || side == BorderSide::North ? SplitPane::First : SplitPane::Second;
}

// Nothing for a part without a place; the centre for a place that is none of the four sides.
std::optional<BorderSide> resolveWhere(const GuiComp& part)
{
    // A lay property goes before the place that getWhere gives. An unknown name becomes the centre
    // and not nothing, so that doPart reports it where it would pass over a part without a place.
    if (const AbsNode& lay = part.getProperty(Globals::LAY); !lay.isNull())
        return borderSides().find(lay.getName()).value_or(BorderSide::Center);
    if (std::holds_alternative<std::monostate>(part.getWhere()))
        return std::nullopt;
    const auto* side = std::get_if<BorderSide>(&part.getWhere());
    // A place of another kind than BorderSide also counts as the centre, and so ends in the same
    // error.
    return side ? *side : BorderSide::Center;
}

} // namespace

const PropTable& GuiPane_split::props()
{
    using Self = GuiPane_split;
    // The position reads back as an integer, also after a real was written. The type is checked in
    // setDivider.
    const auto divider = [](Self& self) { return IntNode::create(self.pane().dividerPosition()); };
    // clang-format off
    static const auto table = extend<Self>(GuiContainer::props(), {
        {Globals::DIVIDER, Kind::Vague, divider, &Self::setDivider},
        {Globals::WEIGHT, Kind::Real, [](Self& self) { return self.pane().weight(); },
                                      [](Self& self, double weight) { self.pane().setWeight(weight); }},
        {Globals::AUTO_EXPAND, Kind::Boolean, [](Self& self) { return self.pane().hasOneTouchControls(); },
                                              [](Self& self, bool on) { self.pane().setOneTouchControls(on); }},
        sideProp(BorderSide::West),
        sideProp(BorderSide::East),
        sideProp(BorderSide::North),
        sideProp(BorderSide::South),
    });
    // clang-format on
    return table;
}

// Sides that share a slot share their value: after a write to west, north reads the same
// component.
PropOf<GuiPane_split> GuiPane_split::sideProp(BorderSide side)
{
    const auto get = [side](GuiPane_split& self) { return self.m_slots[slotOf(side)]; };
    const auto set = [side, get](GuiPane_split& self, const PropWrite& write) {
        // The write answers with what the slot holds afterwards. If mayLinkTo turns the new
        // component down, that is the former one, or null if there was none.
        self.setSide(write.location, side, derefVal(write.value));
        return get(self) ? Value(get(self)) : NullNode::self;
    };
    return {*borderSides().nameOf(side), Kind::Native, get, set};
}

Value GuiPane_split::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    if (part.is<GuiLayout>())
        env.error(location, "redundant layout for split pane");
    const GuiComp* component = allowedCompPart(part);
    const std::optional<BorderSide> side = component ? resolveWhere(*component) : std::nullopt;
    // This comes before the test of add, so taking away a part that has no side raises no error
    // either.
    if (!side)
        return this;
    if (!add)
        env.error(location, "can't remove split-pane part");
    else if (side == BorderSide::Center)
        env.error(location,
                  "'lay' property ($north, $south, $east, or $west) required for a compponent inside a SplitPane");
    else
        setSide(location, *side, part);
    return this;
}

std::optional<BorderSide> GuiPane_split::sideOfLay(const PropWrite& write) const
{
    const QString name = write.value.getName();
    // The centre doubles as the mark for a name that was not found, so a name for the centre
    // itself would be refused too.
    const BorderSide side = borderSides().find(name).value_or(BorderSide::Center);
    if (side != BorderSide::Center)
        return side;
    write.error("invalid SplitPane component lay value: " + name + " ($north, $south, $east, or $west expected)");
    return std::nullopt;
}

void GuiPane_split::toHtml(StrBuffer& buffer, int indent)
{
    if (getReport())
        toHtmlBox(buffer, indent, *this, pane().orientation());
}

void GuiPane_split::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    tracer(m_slots);
}

void GuiPane_split::setDivider(const PropWrite& write)
{
    if (write.value.is<IntNode>() || write.value.is<RealNode>())
        pane().setDividerPosition(write.toInt());
    else
        write.refuse("integer or real expected: ");
}

// An emptied slot goes on showing what it had.
void GuiPane_split::setSide(Location location, BorderSide side, AbsNode& value)
{
    Ref<GuiComp> component = GuiUtil::getGuiComp(env(), location, value);
    // A component refused here goes on as null and empties the slot, whereas one that mayLinkTo
    // turns down leaves the slot as it was.
    if (component && !allowedCompPart(value)) {
        env().error(location, "GUI component expected: " + value.toString());
        component = nullptr;
    }
    if (component && !component->mayLinkTo(location, *this))
        return;
    m_slots[slotOf(side)] = component;
    if (!component)
        return;
    addMem(*component);
    // The orientation belongs to the whole pane. After north and then east, First and Second are
    // both filled and the pane is Qt::Horizontal, for the component written to north as well.
    pane().setOrientation(side == BorderSide::West || side == BorderSide::East ? Qt::Horizontal : Qt::Vertical);
    pane().place(slotOf(side), *component->getComp());
}

} // namespace zun
