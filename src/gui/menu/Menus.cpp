#include "gui/menu/Menus.h"

#include <QCoreApplication>
#include <QToolButton>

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

MenuBar::MenuBar() : m_overflow(findChild<QToolButton*>())
{
    setNativeMenuBar(false);
    if (m_overflow)
        m_overflow->installEventFilter(this);
}

// The button would open its menu in an event loop of its own, in which a script could delete the bar.
bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_overflow)
        return Dressed::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    if (QMenu* menu = m_overflow->menu(); menu && m_overflow->isEnabled())
        menu->popup(m_overflow->mapToGlobal(QPoint(0, m_overflow->height())));
    return true;
}

} // namespace zun
