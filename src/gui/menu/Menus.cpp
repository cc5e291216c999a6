#include "gui/menu/Menus.h"

#include <QCoreApplication>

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

// Qt would tell the action's places while walking their very list, which a crowded menu bar changes as it hears of it.
bool ItemAction::event(QEvent* event)
{
    if (event->type() != QEvent::ActionChanged)
        return QAction::event(event);
    for (QObject* place : associatedObjects())
        QCoreApplication::sendEvent(place, event);
    return true;
}

Menu::Menu()
{
    setToolTipsVisible(true);
    setSeparatorsCollapsible(false);
}

} // namespace zun
