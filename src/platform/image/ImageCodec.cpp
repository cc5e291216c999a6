/*
 * Decodes pictures from bytes, encodes them as JPEG, PNG or GIF, and makes or rescales images in
 * memory. JPEG and PNG go through Qt, GIF through giflib after a reduction to 256 colours. One
 * size check guards encoding, new canvases and scaling, while decoding relies on Qt's allocation
 * limit, set to the same number of megabytes. Failures come back as null images or empty bytes,
 * not as exceptions.
 */
#include "platform/image/ImageCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <gif_lib.h>

#include <cmath>

namespace zun {

namespace {

constexpr int JPEG_QUALITY = 80;
constexpr int LONGEST_SIDE = 32'767; // what the painter can address
constexpr int MOST_MEGABYTES = 512;  // room for the largest photographs; a forged header gets no more

// Takes doubles, so that a huge product cannot overflow and NaN fails the comparisons. At four
// bytes a pixel, 20000 by 6000 needs 480,000,000 bytes and passes the limit of 536,870,912; 20000
// by 7000 needs 560,000,000 and does not.
bool isPossibleSize(double width, double height)
{
    return width >= 1 && height >= 1 && std::max(width, height) <= LONGEST_SIDE
           && width * height * sizeof(QRgb) <= MOST_MEGABYTES * 0x1p20;
}

QImage onWhite(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The painter is a temporary, so it has finished with the image before that is returned.
    QPainter(&opaque).drawImage(opaque.rect(), image);
    return opaque;
}

QByteArray encodeWithQt(const QImage& image, const char* format, int quality)
{
    QBuffer buffer;
    return image.save(&buffer, format, quality) ? buffer.data() : QByteArray();
}

bool writeGifFrame(GifFileType& file, QImage indexed)
{
    // The table has all 256 places, black where the image has fewer colours, because a GIF
    // palette's size must be a power of two.
    GifColorType colours[256] = {};
    for (int i = 0; i < indexed.colorCount(); ++i) {
        const QRgb colour = indexed.color(i);
        colours[i] = {GifByteType(qRed(colour)), GifByteType(qGreen(colour)), GifByteType(qBlue(colour))};
    }
    const ColorMapObject palette{.ColorCount = 256, .BitsPerPixel = 8, .SortFlag = false, .Colors = colours};
    // The order is fixed by the format: screen, image, then the lines from the top. The first
    // failure stops the rest.
    bool written = EGifPutScreenDesc(&file, indexed.width(), indexed.height(), 8, 0, &palette)
                   && EGifPutImageDesc(&file, 0, 0, indexed.width(), indexed.height(), false, nullptr);
    for (int y = 0; written && y < indexed.height(); ++y)
        written = EGifPutLine(&file, indexed.scanLine(y), indexed.width());
    return written;
}

// Qt reads GIF but does not write it.
QByteArray encodeGif(const QImage& image)
{
    QByteArray bytes;
    const auto append = [](GifFileType* file, const GifByteType* data, int size) {
        static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), size);
        return size;
    };
    GifFileType* file = EGifOpen(&bytes, append, nullptr);
    if (!file)
        return {};
    // Up to 256 colours are kept exactly; more are dithered.
    const bool written = writeGifFrame(*file, image.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither));
    // Closing comes first in the condition because it must happen even after a failed write: it
    // frees the file, and it also writes the trailer.
    return EGifCloseFile(file, nullptr) && written ? bytes : QByteArray();
}

} // namespace

std::optional<ImageFormat> imageFormatOfExtension(const QString& extension)
{
    const QString name = extension.toLower();
    if (name == "jpg" || name == "jpeg")
        return ImageFormat::Jpeg;
    if (name == "png")
        return ImageFormat::Png;
    if (name == "gif")
        return ImageFormat::Gif;
    return std::nullopt;
}

DecodedImage decodeImage(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // The buffer has no file name, so the format comes from the content. Other formats are refused
    // even where Qt has a plugin for them.
    if (!imageFormatOfExtension(reader.format()))
        return {{}, "Unsupported image format"};
    // This limit is global to Qt's image readers, not a setting of this one.
    QImageReader::setAllocationLimit(MOST_MEGABYTES);
    reader.setAutoTransform(true); // a photograph's note of its orientation would not survive encoding
    const QImage image = reader.read();
    return {image, image.isNull() ? reader.errorString() : QString()};
}

QByteArray encodeImage(const QImage& image, ImageFormat format)
{
    if (!isPossibleSize(image.width(), image.height()))
        return {};
    switch (format) {
    case ImageFormat::Jpeg: return encodeWithQt(onWhite(image), "jpeg", JPEG_QUALITY);
    case ImageFormat::Png: return encodeWithQt(image, "png", -1);
    case ImageFormat::Gif: break;
    }
    return encodeGif(onWhite(image));
}

QImage makeCanvas(double width, double height, const QColor& fill)
{
    if (!isPossibleSize(width, height))
        return {};
    QImage canvas(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(fill);
    return canvas;
}

QImage scaledToDiagonal(const QImage& image, double diagonal)
{
    // An image of 300 by 400 has a diagonal of 500; asked for 100, the factor is 0.2 and the
    // result 60 by 80. A null image leads to NaN sides, which the size check refuses.
    const double factor = diagonal / std::hypot(image.width(), image.height());
    const double width = image.width() * factor;
    const double height = image.height() * factor;
    if (!isPossibleSize(width, height))
        return {};
    return image.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace zun
