// The system's file dialog, modal to the program window. Opening it returns at once.
#pragma once

#include "io/transfer/TransferGui.h"

#include <QFileDialog>

namespace zun {

// The dialog is not open yet, and deletes itself when it closes.
QFileDialog& newFileDialog(const std::optional<TransferGui::FileFilter>& filter = {});

} // namespace zun
