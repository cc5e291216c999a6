// The larger editing box that text fields and areas open through `ime`. There is one, it is not modal, and it edits one
// field at a time: opening it for another commits the first.
#pragma once

#include "gui/tags/GuiComp.h"
#include "platform/window/InnerWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace zun {

class TextDialog final : public InnerWindow {
public:
    // The field has the TextRole.
    static void showFor(GuiComp& field);

    // Closes the dialog as OK does. What the field's event method throws reaches the caller.
    static void commit();

private:
    TextDialog();

    void edit(GuiComp& field);
    void finish(bool withCommit);

    QPlainTextEdit* m_area;
    QLineEdit* m_maskedLine; // a text area cannot mask its text
    Ref<GuiComp> m_pending;
};

} // namespace zun
