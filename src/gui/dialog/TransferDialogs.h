// The dialogs and the picture scaling that file transfers ask of the GUI. File dialogs are the system's own, modal to
// the program window; showing one returns at once.
#pragma once

#include "io/transfer/TransferGui.h"

namespace zun {

class TransferDialogs final : public TransferGui {
public:
    void chooseFileToOpen(const std::optional<FileFilter>& filter, Chosen chosen) override;
    void chooseFileToSave(const QString& proposedName, Chosen chosen) override;
    void inform(const QString& title, const QString& text, std::function<void()> closed) override;
    void warn(const QString& title, const QString& text) override;
    QByteArray resizeImage(const QByteArray& bytes, int diagonal, bool asPng) override;
};

} // namespace zun
