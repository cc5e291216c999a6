// The one window in which every error is shown that no script catches. It is modal, and a later error replaces its
// text.
#pragma once

#include "platform/window/InnerWindow.h"

class QPlainTextEdit;

namespace zun {

class ErrorDlg final : public InnerWindow {
public:
    // The first error also brings up the Output window.
    static void showError(const QString& title, const QString& message, const QString& trace);

    // Raises it, if it is showing, above a window that has been shown since.
    static void bringToTop();

private:
    ErrorDlg();

    void setStrings(const QString& title, const QString& message, const QString& trace);

    QPlainTextEdit* m_text;
};

} // namespace zun
