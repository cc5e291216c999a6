// Picture files in memory: JPEG, PNG and GIF. Decoding goes by the bytes, never by a file's name.
#pragma once

#include <QImage>

#include <optional>

namespace zun {

enum class ImageFormat { Jpeg, Png, Gif };

// "jpg", "jpeg", "png" or "gif", in any case.
std::optional<ImageFormat> imageFormatOfExtension(const QString& extension);

struct DecodedImage {
    QImage image;    // the first frame; null after a failure
    QString failure; // the decoder's reason
};

DecodedImage decodeImage(const QByteArray& bytes);

// JPEG has quality 80. JPEG and GIF show what is transparent as white. Empty when the format cannot hold the picture,
// as when it has no pixels.
QByteArray encodeImage(const QImage& image, ImageFormat format);

// A canvas with an alpha channel, filled with the colour. Null when a side is not positive or the area is too large.
QImage makeCanvas(double width, double height, const QColor& fill);

// Smoothly shrunk or enlarged until its diagonal has that many pixels. Null where makeCanvas would be.
QImage scaledToDiagonal(const QImage& image, double diagonal);

} // namespace zun
