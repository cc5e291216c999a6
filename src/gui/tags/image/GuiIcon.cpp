#include "gui/tags/image/GuiIcon.h"

namespace zun {

const PropTable& GuiIcon::props()
{
    const auto width = [](GuiIcon& self) { return self.m_picture.width(); };
    const auto height = [](GuiIcon& self) { return self.m_picture.height(); };
    // clang-format off
    static const auto table = extend<GuiIcon>(GuiAbsComp::props(), {
        {Globals::WIDTH, Kind::Int, width, Refuse{"icon width can't be set"}},
        {Globals::HEIGHT, Kind::Int, height, Refuse{"icon height can't be set"}},
        {Globals::IMAGE, Kind::String, &GuiIcon::getPath, &GuiIcon::setImage},
    });
    // clang-format on
    return table;
}

void GuiIcon::waitUntilAvailable(ImageHandler callback)
{
    if (m_picture.isNull())
        m_waiting.push_back(std::move(callback));
    else
        callback(QImage(m_picture));
}

void GuiIcon::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    m_image.trace(tracer);
}

std::optional<QString> GuiIcon::getPath() const
{
    const Value source = m_image.source();
    return source->isNull() ? std::nullopt : std::optional(source->toString());
}

void GuiIcon::setImage(const PropWrite& write)
{
    m_image.set(*this, write, [this](const QImage& picture) { take(picture); });
}

// Icons may wait on each other, in a chain of any length or in a ring, so the queue is emptied before it is served.
void GuiIcon::take(const QImage& picture)
{
    StackGuard::check();
    m_picture = picture;
    if (picture.isNull())
        return;
    for (const ImageHandler& callback : std::exchange(m_waiting, {}))
        callback(picture);
}

} // namespace zun
