/*
 * Drives a map view from script properties and keeps the script's markers in step with it. Writing
 * the key starts the view, and its ready signal leads to onReady and the script's event. Before
 * that, writes of position, zoom, geocode and markers are turned away by checkReady with an error.
 * m_markers is the vector scripts read, while m_placed lists the markers the view accepted.
 */
#include "gui/tags/map/GuiGoogleMap.h"

#include "gui/tags/map/GuiMapMarker.h"

namespace zun {

using map::MapView;

const PropTable& GuiGoogleMap::props()
{
    using Tag = GuiGoogleMap;
    // The control is captured by value, since the accessors live on in the static table after this
    // helper has returned.
    const auto control = [](const QString& name, MapView::Control which) {
        return PropOf<Tag>(
            name, Kind::Boolean, [which](Tag& tag) { return tag.view().hasControl(which); },
            [which](Tag& tag, bool on) { tag.view().setControl(which, on); });
    };
    // clang-format off
    static const auto table = extend<Tag>(GuiComp::props(), {
        {Globals::KEY, Kind::Vague, &Tag::getServiceKey, &Tag::setServiceKey},
        control(Globals::NAV_CONTROL, MapView::Navigation),
        control(Globals::TYPE_CONTROL, MapView::Types),
        {Globals::AT, Kind::List, [](Tag& tag) { return positionToValue(tag.view().centre()); }, &Tag::setAt},
        {Globals::ZOOM, Kind::Real, [](Tag& tag) { return IntNode::create(tag.view().zoom()); }, &Tag::setZoom},
        {Globals::GEOCODE, Kind::Vague, &Tag::m_geocodeResult, &Tag::setGeoCode},
        {Globals::MARKERS, Kind::Vector, &Tag::m_markers, &Tag::setMarkers},
    });
    // clang-format on
    return table;
}

void GuiGoogleMap::init(Env&)
{
    // The view is only created here; it starts when the key is written.
    listen(&own(new MapView("Waiting for GoogleMap...")), &MapView::ready, [this] { onReady(); });
}

void GuiGoogleMap::onReady()
{
    // Shared by all tags of this class, and never set back here.
    s_anyReady = true;
    if (hasEventMethod())
        view().disableDoubleClickZoom();
    fireEvent(Globals::READY);
}

// Reports the error itself, so callers only have to return.
bool GuiGoogleMap::checkReady(Location location, const QString& action) const
{
    if (!view().isReady())
        env().error(location, "map not ready for " + action + " yet");
    return view().isReady();
}

Value GuiGoogleMap::getServiceKey() const
{
    if (!m_serviceKey)
        return NullNode::self;
    return PairNode::list({make<StrNode>(*m_serviceKey), make<StrNode>(m_serviceAddress)});
}

// Only the first write counts, and it starts the map even when it gives no key.
void GuiGoogleMap::setServiceKey(const Value& value)
{
    if (std::exchange(m_keySet, true))
        return;
    // A list gives the key and then an optional address, a string gives the key alone. With any
    // other value m_serviceKey stays unset and getServiceKey goes on answering null.
    if (const auto* list = value->as<PairNode>()) {
        m_serviceKey = list->getHead()->toString();
        m_serviceAddress = list->getTail() ? list->getTail()->getHead()->toString() : QString();
    } else if (value->is<StrNode>()) {
        m_serviceKey = value->toString();
    }
    view().start(m_serviceKey.value_or(QString()));
}

void GuiGoogleMap::setAt(const PropWrite& write)
{
    if (!checkReady(write.location, "setting 'at'"))
        return;
    // Null moves the centre to a default LatLng; a value that is no position leaves the map where
    // it is.
    if (const auto centre = write.isNull() ? map::LatLng() : positionOf(write))
        view().setCentre(*centre);
    else
        write.refuse("invalid map 'at' value");
}

void GuiGoogleMap::setZoom(const PropWrite& write)
{
    const int zoom = write.toInt();
    if (checkReady(write.location, "setting 'zoom'"))
        view().setZoom(zoom);
}

void GuiGoogleMap::setGeoCode(const PropWrite& write)
{
    if (!checkReady(write.location, "setting 'geocode'"))
        return;
    const QString request = write.value.toString();
    // The answer comes through a callback, so the handler holds its own copy of the request. Until
    // then the property still reads as the previous result.
    view().service().geocode(request, [self = TagPointer(this), request](const QList<map::Place>& places) {
        self.guarded([&](GuiGoogleMap& tag) { tag.onGeocoded(request, places); });
    });
}

void GuiGoogleMap::onGeocoded(const QString& request, const QList<map::Place>& places)
{
    NodeList found;
    for (const auto& [address, position] : places)
        found.push_back(make<PairNode>(Location(), make<StrNode>(address), positionToValue(position)));

    // The script gets the request back with the answer, and beside it either an error or the
    // places, never both. Two places found give a vector of two pairs, each an address and its
    // position.
    const auto result = make<MapNode>();
    result->putNamed(Globals::REQUEST, make<StrNode>(request));
    if (found.empty())
        result->putNamed(Globals::ERROR, make<StrNode>("gecode failed"));
    else
        result->putNamed(Globals::RESULT, make<VectorNode>(std::move(found)));
    // Stored before the event, so that the event method can read the new result.
    m_geocodeResult = result;
    fireEvent(Globals::GEOCODE);
}

void GuiGoogleMap::setMarkers(const PropWrite& write)
{
    if (!checkReady(write.location, "accessing markers"))
        return;
    view().clearMarkers();
    m_placed.clear();
    // While this is null, placeMarker collects the markers in a vector of its own. If it already
    // were the script's vector, each marker would be added there again, and three would become
    // six.
    m_markers = nullptr;
    if (auto* markers = write.value.as<VectorNode>()) {
        for (const Value& marker : NodeList(markers->getVector()))
            doPart(write.env, write.location, true, *marker);
        // From now on scripts read back the very vector they wrote, and markers added later go
        // into it.
        m_markers = markers;
    }
}

Value GuiGoogleMap::doPart(Env& env, Location location, bool add, AbsNode& part)
{
    if (!checkReady(location, "accessing markers"))
        return this;
    if (const auto* defaults = part.as<GuiMapMarker_default>()) {
        // The defaults are set on the Marker class, not on this map. Removing a default marker
        // puts empty options in their place.
        if (!map::Marker::setDefaultOptions(add ? defaults->getMarker().options() : map::MarkerOptions()))
            env.error(location, "default marker options can't have an image");
    } else if (auto* marker = part.as<GuiMapMarker>()) {
        placeMarker(*marker, add);
    } else {
        env.error(location, "MapMarker expected: " + part.toString());
    }
    return this;
}

void GuiGoogleMap::placeMarker(GuiMapMarker& marker, bool add)
{
    if (add) {
        // A marker the view does not take stays out of m_placed but is still listed in m_markers.
        if (view().addMarker(marker.getMarker()))
            m_placed.push_back(&marker);
        if (!m_markers)
            m_markers = make<VectorNode>();
        m_markers->add(&marker);
        return;
    }
    // Holds a reference of its own while the marker is taken out of the view and both collections.
    const Value held = &marker;
    view().removeMarker(marker.getMarker());
    std::erase(m_placed, held);
    if (m_markers)
        m_markers->remove(marker);
}

void GuiGoogleMap::trace(Tracer& tracer)
{
    GuiComp::trace(tracer);
    // m_placed is traced too, because a script can take a marker out of its vector while the map
    // still shows it.
    tracer(m_geocodeResult, m_markers, m_placed);
}

} // namespace zun
