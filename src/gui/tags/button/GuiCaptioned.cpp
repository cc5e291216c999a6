#include "gui/tags/button/GuiCaptioned.h"

namespace zun {

const Choices<Qt::Alignment>& compassPoints()
{
    using namespace Globals;
    static const Choices<Qt::Alignment> points{
        {CENTER, Qt::AlignHCenter | Qt::AlignVCenter}, {NORTH, Qt::AlignHCenter | Qt::AlignTop},
        {SOUTH, Qt::AlignHCenter | Qt::AlignBottom},   {EAST, Qt::AlignRight | Qt::AlignVCenter},
        {WEST, Qt::AlignLeft | Qt::AlignVCenter},      {NORTH_EAST, Qt::AlignRight | Qt::AlignTop},
        {NORTH_WEST, Qt::AlignLeft | Qt::AlignTop},    {SOUTH_EAST, Qt::AlignRight | Qt::AlignBottom},
        {SOUTH_WEST, Qt::AlignLeft | Qt::AlignBottom}};
    return points;
}

std::optional<Qt::Alignment> alignmentOf(const PropWrite& write, const Choices<Qt::Alignment>& choices)
{
    const std::optional<Qt::Alignment> alignment = choices.find(write.text());
    if (!alignment)
        write.refuse("invalid alignment: ");
    return alignment;
}

template <Qt::Alignment Caption::*piece>
std::optional<QString> GuiCaptioned::getCompassPoint() const
{
    return compassPoints().nameOf(caption().*piece);
}

template <Qt::Alignment Caption::*piece>
void GuiCaptioned::setCompassPoint(const PropWrite& write)
{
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
    m_image.set(*this, write, [this](const QImage& image) { change(&Caption::picture, QPixmap::fromImage(image)); });
}

} // namespace zun
