/*
 * Links one component to a ScrollPane widget and passes the bars' settings through to it. A
 * component added in doPart is recorded as the view, made a member and handed to the pane. Policy,
 * position and bounds are not stored in the tag: each read and write goes to the pane for one
 * direction. Scrolling comes back through the callback that registerEvent installs, and a press
 * inside the pane reaches a table view through mouseInside.
 */
#include "gui/tags/pane/GuiPane_scroll.h"

#include "gui/tags/TagRoles.h"

#include <QScrollBar>

namespace zun {

namespace {

constexpr QColor FRAME_COLOUR{0x80, 0x80, 0x80};

} // namespace

// The property names of one bar, so that both directions can be built by the same code.
struct GuiPane_scroll::BarNames {
    QString policy;
    QString value;
    QString minimum;
    QString maximum;
};

const PropTable& GuiPane_scroll::props()
{
    static const auto table = [] {
        using namespace Globals;
        // Reading stays with the base table's entry; only the write needs more work here, in
        // setBorder.
        const auto border = [](GuiPane_scroll& self, Location location) {
            return GuiContainer::props().read(self, BORDER, env(), location);
        };
        auto all =
            extend<GuiPane_scroll>(GuiContainer::props(), {{BORDER, Kind::Symbol, border, &GuiPane_scroll::setBorder}});
        // The names fill BarNames by position, so they must come in the order policy, value,
        // minimum, maximum.
        all = withBarProps(all, Qt::Horizontal, {HORIZONTAL, H_VALUE, H_MIN, H_MAX});
        return withBarProps(all, Qt::Vertical, {VERTICAL, V_VALUE, V_MIN, V_MAX});
    }();
    return table;
}

// The lambdas copy the direction because the static table that keeps them outlives this call. The
// maximum is read from the pane, whereas the value and the minimum are read from the bar.
PropTable GuiPane_scroll::withBarProps(PropTable base, Qt::Orientation direction, const BarNames& names)
{
    using Self = GuiPane_scroll;
    // clang-format off
    return extend<Self>(std::move(base), {
        {names.policy, Kind::Boolean, [=](Self& self) { return self.pane().scrolls(direction); },
                                      [=](Self& self, bool on) { self.pane().setScrolls(direction, on); }},
        {names.value, Kind::Int, [=](Self& self) { return self.pane().bar(direction).value(); },
                                 [=](Self& self, int value) { self.pane().bar(direction).setValue(value); }},
        {names.minimum, Kind::Int, [=](Self& self) { return self.pane().bar(direction).minimum(); },
                                   [=](Self& self, int value) { self.pane().setMinimum(direction, value); }},
        {names.maximum, Kind::Int, [=](Self& self) { return self.pane().maximum(direction); },
                                   [=](Self& self, int value) { self.pane().setMaximum(direction, value); }},
    });
    // clang-format on
}

Value GuiPane_scroll::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    const Ref<GuiComp> component = allowedCompPart(part);
    if (!component) {
        env.error(location, "component expected: ", &part);
    } else if (!add) {
        // Only the membership ends. m_viewComp stays, so it still refers to what the widget shows.
        removeMem(*component);
    } else if (component->mayLinkTo(location, *this)) {
        // The former view stays referenced until setView has put the new one in its place.
        const Ref<GuiComp> former = std::exchange(m_viewComp, component);
        addMem(*component);
        pane().setView(*component->getComp());
    }
    return this;
}

// Scrolling is no click beside the cells.
void GuiPane_scroll::mouseInside(const MouseNotice& notice)
{
    if (notice.kind != MouseNotice::Press || qobject_cast<const QScrollBar*>(&notice.target))
        return;
    // The local Ref holds the view while the table handles the click, even if that leads to
    // another view being set.
    const Ref<GuiComp> view = m_viewComp;
    if (auto* table = view ? view->as<TableRole>() : nullptr)
        table->handleClickOutside(notice.globalPosition);
}

void GuiPane_scroll::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    // The view may no longer be a member, so tracing the members alone could miss it.
    tracer(m_viewComp);
}

void GuiPane_scroll::init(Env&)
{
    own(new ScrollPane);
    peer()->setBorder({.kind = Border::Kind::Line, .lineColour = FRAME_COLOUR});
}

void GuiPane_scroll::registerEvent()
{
    if (hasEventMethod())
        return;
    // Until this is installed, scrolling fires no event from here.
    pane().onScroll = [tag = TagPointer(this)](Qt::Orientation direction) {
        tag.guarded([=](GuiPane_scroll& self) {
            self.fireEvent(direction == Qt::Horizontal ? Globals::H_SCROLL : Globals::V_SCROLL);
        });
    };
}

Value GuiPane_scroll::setBorder(const PropWrite& write)
{
    // Only the name EMPTY gives plain buttons, and writing another border takes them back. The
    // border itself is set by the base entry.
    pane().setPlainButtons(write.value.getName() == Globals::EMPTY);
    return GuiContainer::props().write(*this, Globals::BORDER, write);
}

} // namespace zun
