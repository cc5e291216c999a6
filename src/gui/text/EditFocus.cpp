/*
 * Tells a purposeful change of focus from a borrowed keyboard, with one flag that lasts through
 * the borrowing.
 */
#include "gui/text/EditFocus.h"

#include "platform/window/InnerWindow.h"
#include "platform/window/WindowHost.h"

#include <QFocusEvent>

namespace zun {

namespace {

bool getsKeyboardBack(const QWidget& field)
{
    const InnerWindow* own = InnerWindow::containing(&field);
    const bool underModal = own && own->isShown() && WindowHost::instance().isBlocked(own);
    return underModal || (field.window()->focusWidget() == &field && field.isVisible());
}

} // namespace

bool movesOnPurpose(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

bool EditFocus::begins(const QFocusEvent& event)
{
    // The flag is set whatever the reason; a field that was being edited and merely gets the
    // keyboard back begins nothing.
    return !std::exchange(m_editing, true) || movesOnPurpose(event);
}

bool EditFocus::ends(const QFocusEvent& event, const QWidget& field, bool typed)
{
    // A borrowed keyboard ends the edit only if something was typed and the field won't get the
    // focus back.
    if (!movesOnPurpose(event) && (!typed || getsKeyboardBack(field)))
        return false;
    m_editing = false;
    return true;
}

} // namespace zun
