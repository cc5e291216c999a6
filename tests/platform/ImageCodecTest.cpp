/*
 * Encodes drawn images and decodes them again, comparing single pixels within a tolerance that
 * suits the format. It also checks that unusable input is reported through null images, empty
 * bytes or an empty optional, and that scaling keeps the proportions.
 */
#include "platform/image/ImageCodec.h"

#include <QPainter>

#include <gmock/gmock.h>

namespace zun {
namespace {

// The left half is red and the right half transparent.
QImage halfRed(int width, int height)
{
    QImage image = makeCanvas(width, height, Qt::transparent);
    // The painter is a temporary, so it has finished with the image before the return.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::red);
    return image;
}

// The largest difference in any one channel, alpha included: (200, 40, 90) and (180, 45, 90) are
// 20 apart.
int distance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()),
                     std::abs(a.alpha() - b.alpha())});
}

TEST(ImageCodec, EveryFormatReadsBack)
{
    const struct {
        const char* extension;
        QByteArray signature;
        QColor background;
        int tolerance;
    } cases[] = {
        {"JPG", "\xff\xd8", Qt::white, 4}, {"png", "\x89PNG", Qt::transparent, 0}, {"gif", "GIF8", Qt::white, 0}};
    for (const auto& [extension, signature, background, tolerance] : cases) {
        SCOPED_TRACE(extension);
        const QByteArray bytes = encodeImage(halfRed(65, 33), *imageFormatOfExtension(extension));
        EXPECT_TRUE(bytes.startsWith(signature));
        const QImage image = decodeImage(bytes).image;
        ASSERT_EQ(image.size(), QSize(65, 33));
        // Both points lie well away from the edge at column 32, where JPEG blurs the colours.
        EXPECT_LE(distance(image.pixelColor(4, 30), Qt::red), tolerance);
        EXPECT_LE(distance(image.pixelColor(62, 2), background), tolerance);
    }
}

TEST(ImageCodec, GifApproximatesManyColours)
{
    // Holds 65,536 different colours, far more than the 256 of a GIF colour table, so only a near
    // match can be asked for.
    QImage shades(256, 256, QImage::Format_RGB32);
    for (int i = 0; i < 256 * 256; ++i)
        shades.setPixel(i % 256, i / 256, qRgb(i % 256, i / 256, 90));
    const QImage image = decodeImage(encodeImage(shades, ImageFormat::Gif)).image;
    ASSERT_EQ(image.size(), shades.size());
    EXPECT_LE(distance(image.pixelColor(200, 40), QColor(200, 40, 90)), 52);
}

TEST(ImageCodec, RefusesWhatIsNoPicture)
{
    const QByteArray png = encodeImage(halfRed(40, 40), ImageFormat::Png);
    // The second input is a tiny PBM picture, a format that is refused as well.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("P1 1 1 0 "), png.left(60), QByteArray("GIF89a")}) {
        const DecodedImage decoded = decodeImage(bytes);
        EXPECT_TRUE(decoded.image.isNull());
        EXPECT_FALSE(decoded.failure.isEmpty());
    }
    EXPECT_TRUE(encodeImage({}, ImageFormat::Gif).isEmpty());
    EXPECT_FALSE(imageFormatOfExtension("bmp"));
}

TEST(ImageCodec, ScalesToADiagonalWithinReason)
{
    EXPECT_EQ(scaledToDiagonal(halfRed(400, 300), 1000).size(), QSize(800, 600));
    // The diagonal of 500 shrinks to 251, a factor of 0.502. That gives 150.6 by 200.8, and the
    // fractions are cut off.
    EXPECT_EQ(scaledToDiagonal(halfRed(300, 400), 251).size(), QSize(150, 200));
    for (const double diagonal : {0.0, -5.0, 1e9, std::nan("")})
        EXPECT_TRUE(scaledToDiagonal(halfRed(400, 300), diagonal).isNull()) << diagonal;
}

} // namespace
} // namespace zun
