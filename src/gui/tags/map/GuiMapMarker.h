// <MapMarker>: a pin, picture or label on a map. It has no widget; the map that it is added to draws it.
#pragma once

#include "gui/util/Images.h"
#include "platform/map/Marker.h"

namespace zun {

// Scripts write a position as a list of latitude and longitude. What is no list gives nothing.
Ref<PairNode> positionToValue(map::LatLng position);
std::optional<map::LatLng> positionOf(const PropWrite& write);

class GuiMapMarker : public GuiAbsComp {
public:
    static const PropTable& props();

    map::Marker& getMarker() { return m_marker; }
    const map::Marker& getMarker() const { return m_marker; }

    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;

    const map::MarkerOptions& options() const { return m_marker.options(); }
    void fireEvent(map::Marker::Input input);

    void setAt(const PropWrite& write);
    std::optional<QString> getAlign() const;
    void setAlign(const PropWrite& write);
    void setImage(const PropWrite& write);
    void setFont(const PropWrite& write);
    void setInfo(const Value& text);
    void setEvent(const PropWrite& write);

    map::Marker m_marker;
    ImageProperty m_image;
    Value m_font;
    ScriptMethod m_event;
};

// Added to a map it is not shown: its options become the defaults of all markers made afterwards.
class GuiMapMarker_default final : public GuiMapMarker {};

} // namespace zun
