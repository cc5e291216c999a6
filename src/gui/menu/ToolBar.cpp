/*
 * Draws a strip that can run either way, with m_box->axis as the one record of its direction.
 */
#include "gui/menu/ToolBar.h"

#include "gui/layout/ManagedLayout.h"
#include "gui/menu/Separator.h"
#include "platform/window/Theme.h"

#include <QPainter>

namespace zun {

ToolBar::ToolBar()
{
    m_box->gap = 4;
    setContentsMargins(5, 5, 6, 6);
    new ManagedLayout(*this, m_box);
}

void ToolBar::setOrientation(Qt::Orientation orientation)
{
    m_box->axis = orientation;
    for (QObject* child : children()) {
        if (auto* separator = dynamic_cast<Separator*>(child))
            separator->setOrientation(crosswise(m_box->axis));
    }
    // The box's axis is a plain field, so the layout has to be told that it changed.
    layout()->invalidate();
    update();
}

void ToolBar::addSeparator()
{
    ManagedLayout::of(*this)->add(*new Separator(crosswise(m_box->axis)));
}

void ToolBar::paintEvent(QPaintEvent*)
{
    // In a column the far edge is the right one: at 40 by 300 the line is at x = 39.
    const QRect row = asRow(rect(), orientation());
    QPainter(this).fillRect(asRow(QRect(0, row.bottom(), row.width(), 1), orientation()), Theme::DIVIDER);
}

} // namespace zun
