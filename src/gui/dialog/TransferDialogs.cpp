/*
 * Serves file transfers with dialogs and scaled pictures. The file dialogs return at once and hand
 * over the chosen path later, through a callback run by Gui::guarded(), as the original caller is
 * no longer there to catch an exception. resizeImage() instead does its work before it returns and
 * throws an Error when decoding or encoding fails.
 */
#include "gui/dialog/TransferDialogs.h"

#include "gui/Gui.h"
#include "gui/dialog/FileDialog.h"
#include "gui/util/ML.h"
#include "io/IOUtil.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/MessageBox.h"

namespace zun {

namespace {

constexpr qint64 PIXELS_WORTH_AN_ALERT = 8000 * 6000;
constexpr qint64 MOST_PIXELS = 16'000'000;

void openFor(QFileDialog& dialog, TransferGui::Chosen chosen)
{
    // fileSelected is sent only when a file is accepted, so after a cancel `chosen` is never
    // called. The dialog deletes itself, and the connection and callback go with it.
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog,
                     [chosen = std::move(chosen)](const QString& path) { Gui::guarded({}, [&] { chosen(path); }); });
    dialog.open();
}

qint64 pixelsOf(QSize size)
{
    // Widened before multiplying, as 50,000 by 50,000 is more than an int holds.
    return qint64(size.width()) * size.height();
}

} // namespace

void TransferDialogs::chooseFileToOpen(const std::optional<FileFilter>& filter, Chosen chosen)
{
    openFor(newFileDialog(filter), std::move(chosen));
}

void TransferDialogs::chooseFileToSave(const QString& proposedName, Chosen chosen)
{
    QFileDialog& dialog = newFileDialog();
    // Replaces the ExistingFile mode set by newFileDialog(), which would refuse a new name.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedName);
    openFor(dialog, std::move(chosen));
}

void TransferDialogs::inform(const QString& title, const QString& text, std::function<void()> closed)
{
    MessageBox::open({title, text, MessageKind::Information}, [closed = std::move(closed)](MessageBox::Answer) {
        // The callback may be empty, and then closing the box does nothing more.
        if (closed)
            Gui::guarded({}, closed);
    });
}

void TransferDialogs::warn(const QString& title, const QString& text)
{
    MessageBox::open({title, text, MessageKind::Warning});
}

QByteArray TransferDialogs::resizeImage(const QByteArray& bytes, int diagonal, bool asPng)
{
    const auto [image, failure] = decodeImage(bytes);
    if (image.isNull())
        throw Error(failure);
    QSize size = image.size();
    if (pixelsOf(size) > PIXELS_WORTH_AN_ALERT)
        IOUtil::alert(ML::get("ImageLargerThan8000by6000"));
    // Each halving of the sides quarters the pixels. A picture of 8000 by 6000 has exactly
    // 48,000,000, which is not yet worth an alert, and one halving to 4000 by 3000 brings it to
    // 12,000,000.
    while (pixelsOf(size) > MOST_PIXELS)
        size = {size.width() / 2, size.height() / 2};

    // The plain scaling to the halved size comes first, so that scaledToDiagonal() has fewer
    // pixels to work on.
    const QImage scaled = scaledToDiagonal(image.scaled(size), diagonal);
    const QByteArray encoded = encodeImage(scaled, asPng ? ImageFormat::Png : ImageFormat::Jpeg);
    if (encoded.isEmpty())
        throw Error("can't resize the image to a diagonal of " + QString::number(diagonal));
    return encoded;
}

} // namespace zun
