#include "gui/tags/map/GuiMapMarker.h"

#include "gui/tags/Compass.h"
#include "gui/tags/map/GuiGoogleMap.h"

namespace zun {
namespace {

using map::MarkerOptions;
using Input = map::Marker::Input;

const Choices<Input>& events()
{
    static const Choices<Input> choices{{Globals::CLICK, Input::Click},
                                        {Globals::DRILL, Input::DoubleClick},
                                        {Globals::ROLL_OVER, Input::Over},
                                        {Globals::ROLL_OUT, Input::Out},
                                        {Globals::DRAG, Input::Drag}};
    return choices;
}

// A property that is one of the marker's options as it stands.
template <class T>
PropOf<GuiMapMarker> option(const QString& name, Kind kind, T MarkerOptions::*member)
{
    return {name, kind, [member](GuiMapMarker& tag) { return tag.getMarker().options().*member; },
            [member](GuiMapMarker& tag, T value) { tag.getMarker().setOption(member, value); }};
}

} // namespace

Ref<PairNode> positionToValue(map::LatLng position)
{
    return PairNode::list({make<RealNode>(position.latitude()), make<RealNode>(position.longitude())});
}

std::optional<map::LatLng> positionOf(const PropWrite& write)
{
    const auto* list = write.value.as<PairNode>();
    if (!list)
        return std::nullopt;
    const double latitude = list->getHead()->realValue(write.env, write.location);
    return map::LatLng(latitude,
                       list->getTail() ? list->getTail()->getHead()->realValue(write.env, write.location) : 0);
}

const PropTable& GuiMapMarker::props()
{
    using Tag = GuiMapMarker;
    // clang-format off
    static const auto table = extend<Tag>(GuiAbsComp::props(), {
        {Globals::AT, Kind::List, [](Tag& tag) { return positionToValue(tag.m_marker.position()); }, &Tag::setAt},
        {Globals::ALIGN, Kind::Symbol, &Tag::getAlign, &Tag::setAlign},
        option(Globals::BG_COLOR, Kind::String, &MarkerOptions::fill),
        option(Globals::FG_COLOR, Kind::String, &MarkerOptions::stroke),
        option(Globals::GRAVITY, Kind::Real, &MarkerOptions::gravity),
        option(Globals::SHADOW, Kind::Boolean, &MarkerOptions::shadow),
        option(Globals::CLICKABLE, Kind::Boolean, &MarkerOptions::clickable),
        option(Globals::DRAGGABLE, Kind::Boolean, &MarkerOptions::draggable),
        {Globals::RADIUS, Kind::Real, [](Tag& tag) { return IntNode::create(tag.options().radius); },
            [](Tag& tag, int metres) { tag.m_marker.setRadius(metres); }},
        {Globals::TITLE, Kind::String, [](Tag& tag) { return tag.options().label; },
            [](Tag& tag, const Value& text) { tag.m_marker.setLabel(text->toString()); }},
        {Globals::TOOLTIP, Kind::String, [](Tag& tag) { return tag.options().tooltip; },
            [](Tag& tag, const Value& text) { tag.m_marker.setOption(&MarkerOptions::tooltip, text->toString()); }},
        {Globals::SHOW, Kind::Boolean, [](Tag& tag) { return tag.m_marker.isVisible(); },
            [](Tag& tag, bool show) { tag.m_marker.setVisible(show); }},
        {Globals::IMAGE, Kind::Vague, [](Tag& tag) { return tag.m_image.source(); }, &Tag::setImage},
        {Globals::FONT, Kind::Native, &Tag::m_font, &Tag::setFont},
        {Globals::INFO, Kind::String, Refuse{"'info' is not a getable property!"}, &Tag::setInfo},
        {Globals::EVENT, Kind::Identifier, &Tag::m_event, &Tag::setEvent},
    });
    // clang-format on
    return table;
}

void GuiMapMarker::init(Env&)
{
    if (!GuiGoogleMap::anyReady())
        throw Error("MapMarker can't be created before a map is ready");
    listen(&m_marker, &map::Marker::input, [this](Input input) { fireEvent(input); });
}

void GuiMapMarker::fireEvent(Input input)
{
    m_event.call(*this, {this, SymNode::define(*events().nameOf(input))});
}

void GuiMapMarker::setAt(const PropWrite& write)
{
    if (const auto position = positionOf(write))
        m_marker.setPosition(*position);
    else
        write.refuse("invalid 'at' value");
}

std::optional<QString> GuiMapMarker::getAlign() const
{
    return compassPoints().nameOf(options().iconAlignment);
}

void GuiMapMarker::setAlign(const PropWrite& write)
{
    if (const auto alignment = compassPoints().find(write.value.getName()))
        m_marker.setOption(&MarkerOptions::iconAlignment, *alignment);
    else
        write.refuse("invalid alignment: ");
}

void GuiMapMarker::setImage(const PropWrite& write)
{
    m_image.set(*this, write, [this](const QImage& icon) { m_marker.setIcon(icon); });
}

void GuiMapMarker::setFont(const PropWrite& write)
{
    if (const std::optional<QFont> font = fontOf(write)) {
        m_font = &write.value;
        m_marker.setOption(&MarkerOptions::labelFont, font);
    }
}

void GuiMapMarker::setInfo(const Value& text)
{
    if (text->isNull())
        m_marker.closeInfo();
    else
        m_marker.openInfo(text->toString());
}

void GuiMapMarker::setEvent(const PropWrite& write)
{
    m_event.forgetChoice();
    propdetail::convert(write, m_event);
}

void GuiMapMarker::trace(Tracer& tracer)
{
    GuiAbsComp::trace(tracer);
    tracer(m_font);
    m_image.trace(tracer);
    m_event.trace(tracer);
}

} // namespace zun
