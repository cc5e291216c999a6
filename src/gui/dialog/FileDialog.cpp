/*
 * Prepares a dialog for picking one existing file, and leaves connecting and opening it to the
 * caller.
 */
#include "gui/dialog/FileDialog.h"

#include "platform/window/ProgramWindow.h"

namespace zun {

QFileDialog& newFileDialog(const std::optional<TransferGui::FileFilter>& filter)
{
    auto* dialog = new QFileDialog(&ProgramWindow::instance());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (filter) {
        dialog->setOption(QFileDialog::HideNameFilterDetails, filter->description.contains(filter->pattern));
        // Qt wants the patterns separated by spaces: "Pictures" with "*.png;*.jpg" becomes
        // "Pictures (*.png *.jpg)".
        dialog->setNameFilters({filter->description + " (" + QString(filter->pattern).replace(u';', u' ') + ')'});
    }
    return *dialog;
}

} // namespace zun
