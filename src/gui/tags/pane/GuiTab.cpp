/*
 * Keeps a tab's content and label, and passes changes of either on to the pane that holds the tab.
 * Title, tooltip and image end in showLabel, and the content ends in setContent. Without a pane
 * the state is only stored; the holder reads the label and the content when it appends the tab.
 */
#include "gui/tags/pane/GuiTab.h"

#include "gui/tags/pane/GuiPane_tabbed.h"

namespace zun {

const PropTable& GuiTab::props()
{
    // clang-format off
    static const auto table = extend<GuiTab>(GuiContainer::props(), {
        {Globals::TITLE, Kind::String, &GuiTab::m_title, &GuiTab::setTitle},
        {Globals::IMAGE, Kind::Vague, [](GuiTab& self) { return self.m_image.source(); }, &GuiTab::setImage},
        {Globals::TOOLTIP, Kind::String, &GuiTab::m_tooltip, &GuiTab::setTooltip},
        {Globals::ACTION, Kind::Vague, &GuiTab::m_action},
    });
    // clang-format on
    return table;
}

// An unset title becomes an empty string only here. The member keeps the two apart, since toHtml
// writes a heading for a title that is set.
TabLabel GuiTab::label() const
{
    return {m_title.value_or(QString()), plainToolTip(m_tooltip.value_or(QString())), m_icon};
}

void GuiTab::onSelect(Location location)
{
    evalDelayedExpr(location, m_action);
    // The maintain pass comes second, so that it sees what the action changed.
    maintainGui();
}

// Removing clears the content, whichever component is named.
Value GuiTab::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    // Adding the content that is already there does nothing, which spares it a removal and a new
    // link.
    const Ref<GuiComp> component = allowedCompPart(part);
    if (!component)
        env.error(location, "invalid tab part: ", &part);
    else if (!add)
        setContent(nullptr);
    else if (component != getContent() && component->mayLinkTo(location, *this))
        setContent(component.get());
    return this;
}

void GuiTab::toHtml(StrBuffer& buffer, int indent)
{
    if (getReport() && m_title)
        toHtmlHeading(buffer, *m_title);
    GuiContainer::toHtml(buffer, indent);
}

void GuiTab::trace(Tracer& tracer)
{
    GuiContainer::trace(tracer);
    tracer(m_action);
    m_image.trace(tracer);
}

// In an accordion the header stays usable.
void GuiTab::applyEnable(bool on)
{
    if (const Ref<GuiPane_tabbed> pane = holder() ? holder()->as<GuiPane_tabbed>() : nullptr) {
        m_on = on;
        pane->enableTabByIdx(pane->indexOfMem(*this), on);
    } else {
        // A tab whose own enable value is null keeps m_on true even when it is being disabled.
        m_on = on || getEnable()->isNull();
        GuiContainer::applyEnable(on);
    }
}

GuiTabHolder* GuiTab::holder() const
{
    auto* pane = getParent() ? getParent()->as<GuiTabHolder>() : nullptr;
    // Having a parent is not enough: the tab must also be among its members. Callers can therefore
    // use indexOfMem on the result without checking for a negative index.
    return pane && pane->indexOfMem(*this) >= 0 ? pane : nullptr;
}

void GuiTab::setContent(GuiComp* content)
{
    // The old content goes before the new one comes, so that the new one is member 0, which
    // getContent reads. The pane is told last and finds the final state.
    if (GuiComp* former = getContent())
        removeMem(*former);
    if (content)
        addMem(*content);
    if (const Ref<GuiTabHolder> pane = holder())
        pane->contentChanged(pane->indexOfMem(*this));
}

void GuiTab::setTitle(const QString& title)
{
    m_title = title;
    showLabel();
}

void GuiTab::setTooltip(const QString& tooltip)
{
    m_tooltip = tooltip;
    showLabel();
}

void GuiTab::setImage(const PropWrite& write)
{
    m_image.set(*this, write, [this](const QImage& image) {
        // The icon is kept as well as shown, because label() builds the whole label anew for each
        // change.
        m_icon = QPixmap::fromImage(image);
        showLabel();
    });
}

void GuiTab::showLabel()
{
    if (const GuiTabHolder* pane = holder())
        pane->stack().setLabel(pane->indexOfMem(*this), label());
}

} // namespace zun
