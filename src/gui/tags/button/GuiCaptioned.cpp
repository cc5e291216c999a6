/*
 * Maps the picture and the two compass points of a caption to properties. One pair of templates
 * serves both points, with the caption's member as the parameter, and the setters here end in
 * change(), which replaces the whole caption and then tells the subclass.
 */
#include "gui/tags/button/GuiCaptioned.h"

#include "gui/tags/Compass.h"

namespace zun {

template <Qt::Alignment Caption::*piece>
std::optional<QString> GuiCaptioned::getCompassPoint() const
{
    return compassPoints().nameOf(caption().*piece);
}

template <Qt::Alignment Caption::*piece>
void GuiCaptioned::setCompassPoint(const PropWrite& write)
{
    // If alignmentOf() finds no point, the caption stays as it was.
    if (const std::optional<Qt::Alignment> point = alignmentOf(write))
        change(piece, *point);
}

const PropTable& GuiCaptioned::props()
{
    using Self = GuiCaptioned;
    // clang-format off
    static const auto table = extend<Self>(GuiComp::props(), {
        {Globals::IMAGE, Kind::Vague, [](Self& self) { return self.m_image.source(); }, &Self::setImage},
        {Globals::ALIGN, Kind::Symbol, &Self::getCompassPoint<&Caption::align>, &Self::setCompassPoint<&Caption::align>},
        {Globals::TEXT_POS, Kind::Symbol, &Self::getCompassPoint<&Caption::textPos>,
                                          &Self::setCompassPoint<&Caption::textPos>},
    });
    // clang-format on
    return table;
}

void GuiCaptioned::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    m_image.trace(tracer);
}

void GuiCaptioned::setImage(const PropWrite& write)
{
    // m_image keeps the source to read back; the callback puts the image on the caption.
    m_image.set(*this, write, [this](const QImage& image) { change(&Caption::picture, QPixmap::fromImage(image)); });
}

} // namespace zun
