#include "gui/util/Images.h"

#include "gui/tags/TagRoles.h"
#include "io/PartitionRegistry.h"
#include "io/Paths.h"
#include "platform/image/ImageCodec.h"

#include <QCoreApplication>

namespace zun {

namespace {

void loadImage(Location location, const QString& path, ImageHandler onLoaded)
{
    const std::optional<QByteArray> bytes = PartitionRegistry::getPartFile(path);
    if (!bytes)
        throw Error("image file doesn't exist in any partition: " + path);
    GuiUtil::decodeImageFile(location, path, *bytes, std::move(onLoaded));
}

} // namespace

void GuiUtil::decodeImageFile(Location location, const QString& path, const QByteArray& bytes, ImageHandler onLoaded)
{
    const auto deliver = [path, bytes, onLoaded = std::move(onLoaded)] {
        const DecodedImage decoded = decodeImage(bytes);
        if (decoded.image.isNull())
            throw Error("can't load image: " + path + ", IO error: " + decoded.failure);
        onLoaded(decoded.image);
    };
    if (IOUtil::getFileExtension(path) == Globals::GIF)
        return deliver();
    QMetaObject::invokeMethod(
        qApp, [location, deliver] { Gui::guarded(location, deliver); }, Qt::QueuedConnection);
}

void GuiUtil::getImage(Env& env, Location location, AbsNode& source, ImageHandler onLoaded)
{
    if (const auto* path = source.as<StrNode>())
        loadImage(location, path->getValue(), std::move(onLoaded));
    else if (auto* icon = source.as<IconRole>())
        icon->waitUntilAvailable(std::move(onLoaded));
    else if (!source.isNull())
        env.error(location, "image icon file path or GuiIcon expected: " + source.toString());
}

void ImageProperty::set(GuiAbsComp& tag, const PropWrite& write, ImageHandler show)
{
    m_source = &write.value;
    m_latest = std::make_shared<ImageHandler>(std::move(show));
    const auto deliver = [tag = TagPointer(&tag), request = std::weak_ptr(m_latest)](const QImage& image) {
        if (const auto handler = request.lock())
            tag.guarded([&](GuiAbsComp&) { (*handler)(image); });
    };
    if (write.isNull())
        deliver({});
    else
        GuiUtil::getImage(write.env, write.location, write.value, deliver);
}

} // namespace zun
