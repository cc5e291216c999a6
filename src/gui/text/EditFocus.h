// Which changes of the keyboard focus begin and end the edit of a field, and so fire `active` and `focus`.
//
// A message, a menu or another program only borrows the keyboard. If that ended the edit, a handler's message would
// come back each time it was dismissed.
#pragma once

class QFocusEvent;
class QWidget;

namespace zun {

// False when the focus only goes with its window, or to a pop-up.
bool movesOnPurpose(const QFocusEvent& event);

class EditFocus {
public:
    bool isEditing() const { return m_editing; }

    // For a gain of the focus.
    bool begins(const QFocusEvent& event);

    // For a loss. What was typed must not be left behind when its window closes or the user turns to another of the
    // application's.
    bool ends(const QFocusEvent& event, const QWidget& field, bool typed);

    // For a field that has been hidden.
    void forget() { m_editing = false; }

private:
    bool m_editing = false;
};

} // namespace zun
