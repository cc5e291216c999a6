#include "gui/tags/panel/GuiFiller.h"

#include "gui/layout/LayoutManager.h"
#include "gui/layout/WidgetState.h"

namespace zun {

const PropTable& GuiFiller::props()
{
    // clang-format off
    static const auto table = extend<GuiFiller>(GuiComp::props(), {
        {Globals::WIDTH, Kind::Int, &GuiFiller::getWidth, &GuiFiller::setWidth},
        {Globals::HEIGHT, Kind::Int, &GuiFiller::getHeight, &GuiFiller::setHeight},
    });
    // clang-format on
    return table;
}

void GuiFiller::toHtml(StrBuffer& buffer, int indent)
{
    htmlIndent(buffer, indent);
    buffer.append("&nbsp;");
}

void GuiFiller::init(Env&)
{
    own(new QWidget);
}

int GuiFiller::getWidth() const
{
    return preferredSize(widget()).width();
}

int GuiFiller::getHeight() const
{
    return preferredSize(widget()).height();
}

// Not Qt's fixed size, which would also hold where a layout stretches every member: a coloured filler is a rule there.
void GuiFiller::setSize(int width, int height)
{
    setPreferredSize(widget(), limitedSize(width, height));
    widget().setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace zun
