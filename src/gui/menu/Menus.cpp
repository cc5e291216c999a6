#include "gui/menu/Menus.h"

namespace zun {

void ItemAction::lookChanged() const
{
    for (QObject* place : associatedObjects()) {
        if (auto* widget = qobject_cast<QWidget*>(place))
            widget->update();
    }
}

void ItemAction::dress(QStyleOptionMenuItem& option) const
{
    option.font = font();
    if (isRadio)
        option.checkType = QStyleOptionMenuItem::Exclusive;
    if (foreground) {
        option.palette.setColor(QPalette::Active, QPalette::Text, *foreground);
        option.palette.setColor(QPalette::Active, QPalette::WindowText, *foreground);
    }
    if (background) {
        option.palette.setColor(QPalette::Base, *background);
        option.palette.setColor(QPalette::Window, *background);
    }
}

Menu::Menu()
{
    setToolTipsVisible(true);
    setSeparatorsCollapsible(false);
}

} // namespace zun
