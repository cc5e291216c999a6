// <GoogleMap>: a map with markers and a geocoder. Nothing loads until `key` is set, and most properties can be written
// only once the `ready` event has come. Its `key` is the service's key, so a map takes no part in bind and save.
#pragma once

#include "gui/tags/GuiComp.h"
#include "platform/map/MapView.h"

namespace zun {

class GuiMapMarker;

class GuiGoogleMap final : public GuiComp {
public:
    static const PropTable& props();

    // Markers can be made only after some map has become ready.
    static bool anyReady() { return s_anyReady; }

    Value doPart(Env& env, Location location, bool add, AbsNode& part) override;
    void trace(Tracer& tracer) override;

private:
    void init(Env& env) override;

    map::MapView& view() const { return widget<map::MapView>(); }
    bool checkReady(Location location, const QString& action) const;
    void onReady();
    void onGeocoded(const QString& request, const QList<map::Place>& places);
    void placeMarker(GuiMapMarker& marker, bool add);

    Value getServiceKey() const;
    void setServiceKey(const Value& value);
    void setAt(const PropWrite& write);
    void setZoom(const PropWrite& write);
    void setGeoCode(const PropWrite& write);
    void setMarkers(const PropWrite& write);

    static inline bool s_anyReady = false;

    bool m_keySet = false;
    std::optional<QString> m_serviceKey;
    QString m_serviceAddress;
    Value m_geocodeResult;
    Ref<VectorNode> m_markers; // the script's own vector, which it may change at will
    NodeList m_placed;         // the markers on the view
};

} // namespace zun
