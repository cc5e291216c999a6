// A map that can be dragged and zoomed, with markers on it. Nothing is loaded until it has been started and is on
// the screen. It is ready when the first tile arrives, and from then on asks for tiles as it paints.
#pragma once

#include "platform/map/InfoWindow.h"
#include "platform/map/MapService.h"
#include "platform/map/Marker.h"

#include <QPointer>
#include <QWidget>

namespace zun::map {

class MapView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MAX_ZOOM = 19;

    // The text shows in the top left corner until the map is ready.
    explicit MapView(QString waitingText);

    MapService& service() { return m_service; }
    void start(const QString& key);
    bool isReady() const { return m_ready; }

    LatLng centre() const { return m_centre; }
    void setCentre(LatLng centre);
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    void disableDoubleClickZoom() { m_doubleClickZooms = false; }

    enum Control { Navigation, Types };
    bool hasControl(Control control) const { return m_wantsControl[control]; }
    void setControl(Control control, bool on);

    // Later markers lie on top. One that is deleted leaves by itself. False when it is on the map already.
    bool addMarker(Marker& marker);
    void removeMarker(Marker& marker);
    void clearMarkers();

    // The world repeats to the east and west; this is the point nearest to the centre.
    QPointF pointOf(LatLng position) const;
    LatLng positionAt(QPointF point) const;

    QSize sizeHint() const override { return {400, 300}; }

Q_SIGNALS:
    // Once, from the event loop.
    void ready();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Press {
        QPointF point;
        QPointer<Marker> marker;
        QPointF grabOffset;    // from the pointer to the marker's position
        bool isSecond = false; // of a double click
        bool moved = false;
    };

    void askForFirstTiles();
    void onTileArrived();
    void placeControls();
    void panBy(QPointF pixels);
    void zoomAround(QPointF point, int levels);

    QPointF worldOrigin() const;
    QRectF areaOf(const Marker& marker) const;
    InfoWindow::Setting infoSetting(const Marker& marker) const { return {areaOf(marker), rect()}; }
    QList<Marker*> visibleMarkers() const;
    Marker* markerAt(QPointF point, bool (*counts)(const MarkerOptions&)) const;
    Marker* infoOwnerAt(QPointF point) const;
    void setHovered(Marker* marker);

    void paintTiles(QPainter& painter, const QRect& exposed);
    void paintTile(QPainter& painter, const QRect& area, int x, int y);
    void paintMarkers(QPainter& painter) const;
    void paintAttribution(QPainter& painter) const;

    MapService m_service;
    QString m_waitingText;
    bool m_started = false;
    bool m_ready = false;
    bool m_doubleClickZooms = true;
    LatLng m_centre;
    int m_zoom = 1;
    int m_type = 0;
    int m_wheelRest = 0;
    QWidget* m_controls[2];
    bool m_wantsControl[2] = {};
    QList<QPointer<Marker>> m_markers;
    QPointer<Marker> m_hovered;
    std::optional<Press> m_press;
};

} // namespace zun::map
