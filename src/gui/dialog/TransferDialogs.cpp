#include "gui/dialog/TransferDialogs.h"

#include "gui/Gui.h"
#include "gui/util/ML.h"
#include "io/IOUtil.h"
#include "platform/image/ImageCodec.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ProgramWindow.h"

#include <QFileDialog>

namespace zun {

namespace {

constexpr qint64 PIXELS_WORTH_AN_ALERT = 8000 * 6000;
constexpr qint64 MOST_PIXELS = 16'000'000;

QFileDialog& newFileDialog(TransferGui::Chosen chosen)
{
    auto* dialog = new QFileDialog(&ProgramWindow::instance());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen = std::move(chosen)](const QString& path) { Gui::guarded({}, [&] { chosen(path); }); });
    return *dialog;
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

} // namespace

void TransferDialogs::chooseFileToOpen(const std::optional<FileFilter>& filter, Chosen chosen)
{
    QFileDialog& dialog = newFileDialog(std::move(chosen));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (filter)
        dialog.setNameFilters({filter->description + " (" + QString(filter->pattern).replace(u';', u' ') + ')'});
    dialog.open();
}

void TransferDialogs::chooseFileToSave(const QString& proposedName, Chosen chosen)
{
    QFileDialog& dialog = newFileDialog(std::move(chosen));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedName);
    dialog.open();
}

void TransferDialogs::inform(const QString& title, const QString& text, std::function<void()> closed)
{
    MessageBox::open({title, text, MessageKind::Information}, [closed = std::move(closed)](MessageBox::Answer) {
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
    while (pixelsOf(size) > MOST_PIXELS)
        size = {size.width() / 2, size.height() / 2};

    const QImage scaled = scaledToDiagonal(image.scaled(size), diagonal);
    const QByteArray encoded = encodeImage(scaled, asPng ? ImageFormat::Png : ImageFormat::Jpeg);
    if (encoded.isEmpty())
        throw Error("can't resize the image to a diagonal of " + QString::number(diagonal));
    return encoded;
}

} // namespace zun
