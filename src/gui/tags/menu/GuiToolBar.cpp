#include "gui/tags/menu/GuiToolBar.h"

#include "gui/menu/Separator.h"
#include "gui/menu/ToolBar.h"
#include "gui/tags/OrientationProp.h"
#include "gui/tags/button/GuiAbsButton.h"
#include "gui/tags/layout/GuiLayout.h"

namespace zun {

const PropTable& GuiSeparator::props()
{
    static const auto table = extend<GuiSeparator>(GuiComp::props(), {orientationProp<GuiSeparator, Separator>()});
    return table;
}

void GuiSeparator::toHtml(StrBuffer& buffer, int indent)
{
    htmlIndent(buffer, indent);
    buffer.append("<br>\n");
}

void GuiSeparator::init(Env&)
{
    own(new Separator);
}

const PropTable& GuiToolBar::props()
{
    // clang-format off
    static const auto table = extend<GuiToolBar>(GuiContainer::props(), {
        orientationProp<GuiToolBar, ToolBar>(),
        {Globals::FLOATABLE, Kind::Boolean, [](GuiToolBar&) { return false; }, Ignore{}},
    });
    // clang-format on
    return table;
}

Value GuiToolBar::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    auto* button = part.as<GuiAbsButton>();
    auto* layout = part.as<GuiLayout>();
    if (button)
        add ? addButton(location, *button) : remove(*button);
    else if (!layout && !part.is<GuiSeparator>())
        env.error(location, "button or separator expected: ", &part);
    else if (!add)
        env.error(location, layout ? "can't remove toolbar layout" : "can't remove toolbar separator");
    else if (layout)
        setLayout(*layout);
    else
        widget<ToolBar>().addSeparator();
    return this;
}

void GuiToolBar::init(Env&)
{
    own(new ToolBar);
    setReport(false);
}

void GuiToolBar::addButton(Location location, GuiAbsButton& button)
{
    if (widget<ToolBar>().orientation() == Qt::Vertical && button.getProperty(Globals::ALIGN).isNull())
        button.setAlign(Qt::AlignLeft | (button.caption().align & Qt::AlignVertical_Mask));
    add(location, button);
}

} // namespace zun
