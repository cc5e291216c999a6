#include "gui/tags/panel/GuiPanel.h"

#include "gui/tags/base/GuiLay.h"
#include "gui/tags/layout/GuiLayout.h"

#include <QEvent>

namespace zun {

const PropTable& GuiPanel::props()
{
    // clang-format off
    static const auto table = extend<GuiPanel>(GuiContainer::props(), {
        {Globals::TITLE, Kind::String, &GuiPanel::m_title, &GuiPanel::setTitle},
    });
    // clang-format on
    return table;
}

Value GuiPanel::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    if (auto* layout = part.as<GuiLayout>())
        doLayoutPart(location, add, *layout, "panel");
    else if (const auto* cell = part.as<GuiLay>(); cell && !cell->getInner())
        env.error(location, "lay expects a component with content: ", &part);
    else if (!doMemberPart(location, add, part))
        env.error(location, "invalid panel part: ", &part);
    return this;
}

void GuiPanel::toHtml(StrBuffer& buffer, int indent)
{
    if (getReport() && m_title)
        toHtmlHeading(buffer, *m_title);
    GuiContainer::toHtml(buffer, indent);
}

void GuiPanel::init(Env&)
{
    own(new QWidget);
    watch(widget(), {QEvent::Resize}, [this](QEvent&) {
        fireEvent(Globals::RESIZE);
        return false;
    });
}

void GuiPanel::setLayout(GuiLayout& layout)
{
    GuiContainer::setLayout(layout);
    layout.setPanel(*this);
}

bool GuiPanel::addMem(GuiComp& member)
{
    const bool added = GuiContainer::addMem(member);
    if (added)
        fireEvent(Globals::ADD);
    return added;
}

bool GuiPanel::removeMem(GuiComp& member)
{
    const bool removed = GuiContainer::removeMem(member);
    if (removed)
        fireEvent(Globals::REMOVE);
    return removed;
}

void GuiPanel::setTitle(const PropWrite& write)
{
    m_title = write.env.checkStr(write.location, write.value).getValue();
    peer()->setBorder({Border::Kind::Titled, *m_title});
}

} // namespace zun
