// Pictures that scripts name by a path in the partitions or by an <Icon>.
//
// A file that ends in ".gif" and an icon that has its picture deliver at once. Everything else arrives later, from the
// event loop, and scripts can tell the difference.
#pragma once

#include "gui/tags/GuiAbsComp.h"

#include <QImage>

namespace zun {

using ImageHandler = std::function<void(const QImage&)>;

namespace GuiUtil {

// A missing file throws; a value that is neither path, icon nor null is reported, and so is a picture that cannot be
// decoded. The handler is then never called, nor is it for null. It may be kept for long: let it hold no Ref.
void getImage(Env& env, Location location, AbsNode& source, ImageHandler onLoaded);

// The same for the bytes of a file that has been read already.
void decodeImageFile(Location location, const QString& path, const QByteArray& bytes, ImageHandler onLoaded);

} // namespace GuiUtil

// An `image` property: the value last written, and the rule that only the picture of that value counts.
class ImageProperty {
public:
    // The null value until one is written.
    Value source() const { return m_source ? m_source : NullNode::self; }

    // `show` gets the picture under the tag's guard, unless the property has been written again or has gone by then.
    // For null it gets a null image at once. It may capture the tag's `this`.
    void set(GuiAbsComp& tag, const PropWrite& write, ImageHandler show);

    void trace(Tracer& tracer) { tracer(m_source); }

private:
    Value m_source;
    std::shared_ptr<ImageHandler> m_latest; // deliveries know it only weakly
};

} // namespace zun
