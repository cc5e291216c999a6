// What transfers ask of the GUI; see Service. Every dialog returns at once, and a cancelled one calls nothing back.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace zun {

class TransferGui {
public:
    struct FileFilter {
        QString description;
        QString pattern; // "*.jpg;*.png"
    };
    using Chosen = std::function<void(const QString& path)>;

    virtual void chooseFileToOpen(const std::optional<FileFilter>& filter, Chosen chosen) = 0;
    virtual void chooseFileToSave(const QString& proposedName, Chosen chosen) = 0;

    // Message boxes with the information icon and the warning icon. `closed` may be empty.
    virtual void inform(const QString& title, const QString& text, std::function<void()> closed) = 0;
    virtual void warn(const QString& title, const QString& text) = 0;

    // The picture, scaled to that diagonal, as PNG or JPEG. Raises an Error when the bytes are no picture.
    virtual QByteArray resizeImage(const QByteArray& bytes, int diagonal, bool asPng) = 0;

protected:
    ~TransferGui() = default;
};

} // namespace zun
