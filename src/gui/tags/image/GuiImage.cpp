#include "gui/tags/image/GuiImage.h"

#include "gui/GuiUtil.h"
#include "gui/image/PicturePanel.h"

#include <QMouseEvent>

namespace zun {

const PropTable& GuiImage::props()
{
    // clang-format off
    static const auto table = extend<GuiImage>(GuiComp::props(), {
        {Globals::IMAGE, Kind::Vague, [](GuiImage& self) { return self.m_image.source(); }, &GuiImage::setImage},
        {Globals::MARKERS, Kind::Vector, &GuiImage::m_markers, &GuiImage::setMarkers},
        {Globals::SELECT, Kind::Int, &GuiImage::getSelect, &GuiImage::setSelect},
    });
    // clang-format on
    return table;
}

void GuiImage::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    m_image.trace(tracer);
    tracer(m_markers);
}

void GuiImage::init(Env&)
{
    own(new PicturePanel).setMouseTracking(true);
    using enum QEvent::Type;
    watch(panel(), {MouseMove, MouseButtonPress, MouseButtonDblClick}, [this](QEvent& event) {
        followMouse(static_cast<QMouseEvent&>(event));
        return false;
    });
    watch(panel(), {Leave}, [](QEvent&) {
        GuiUtil::setCompCursor({});
        return false;
    });
}

PicturePanel& GuiImage::panel() const
{
    return widget<PicturePanel>();
}

void GuiImage::setImage(const PropWrite& write)
{
    m_image.set(*this, write, [this](const QImage& picture) { panel().setPicture(picture); });
}

void GuiImage::setMarkers(const PropWrite& write)
{
    m_markers = write.value.as<VectorNode>();
    std::vector<Marker> markers;
    for (const Value& element : m_markers ? m_markers->getVector() : NodeList()) {
        if (const auto* map = element->as<MapNode>())
            markers.emplace_back(write.env, write.location, *map, panel());
    }
    panel().setMarkers(std::move(markers));
}

std::optional<int> GuiImage::getSelect() const
{
    return panel().selected() >= 0 ? std::optional(panel().selected()) : std::nullopt;
}

void GuiImage::setSelect(const PropWrite& write)
{
    selectMarker(write.isNull() ? -1 : std::min(write.toInt(), int(panel().markers().size()) - 1));
}

void GuiImage::selectMarker(int index)
{
    if (index == panel().selected())
        return;
    panel().setSelected(index);
    fireEvent(Globals::SELECT);
}

void GuiImage::followMouse(const QMouseEvent& event)
{
    if (!panel().isEnabled())
        return;
    const int hit = panel().checkForHitMarker(event.position().toPoint());
    if (event.buttons() == Qt::NoButton)
        GuiUtil::setCompCursor(hit >= 0 ? std::optional(Qt::PointingHandCursor) : std::nullopt);
    else if (event.button() == Qt::LeftButton && hasEventMethod())
        selectMarker(hit);
}

} // namespace zun
