// The real camera and location sensor, through Qt Multimedia and Qt Positioning. This is a module of its own that
// Devices::current() loads, so it can use nothing of the program but that interface.

#include "platform/device/Devices.h"

#include <QCamera>
#include <QCoreApplication>
#include <QGeoPositionInfoSource>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

namespace zun {

namespace {

// Qt gives NaN for an attribute that is not set and for the altitude of a two-dimensional
// coordinate, which is how a LocationFix marks the unknown.
LocationFix fixOf(const QGeoPositionInfo& info)
{
    const QGeoCoordinate place = info.coordinate();
    return {place.latitude(),
            place.longitude(),
            place.altitude(),
            info.attribute(QGeoPositionInfo::GroundSpeed),
            info.attribute(QGeoPositionInfo::Direction),
            info.attribute(QGeoPositionInfo::HorizontalAccuracy),
            info.attribute(QGeoPositionInfo::VerticalAccuracy)};
}

class Hardware final : public Devices {
public:
    // Asked afresh each time, so a camera plugged in later counts.
    bool hasCamera() override { return !QMediaDevices::videoInputs().isEmpty(); }

    void watchCamera(QObject& owner, Viewer viewer) override
    {
        // The owner holds the session, which holds the camera and the sink. Deleting the owner
        // therefore ends the capture, and with the owner as context the callbacks end too.
        auto* session = new QMediaCaptureSession(&owner);
        auto* camera = new QCamera(session);
        auto* sink = new QVideoSink(session);
        QObject::connect(sink, &QVideoSink::videoFrameChanged, &owner,
                         [show = viewer.onFrame](const QVideoFrame& frame) { show(frame.toImage()); });
        QObject::connect(camera, &QCamera::errorOccurred, &owner,
                         [fail = viewer.onFailure](QCamera::Error, const QString& reason) { fail(reason); });
        session->setCamera(camera);
        session->setVideoSink(sink);
        camera->start();
    }

    bool hasLocationSensor() override
    {
        // Created on first need and tried again while there is none. The application owns the
        // source, and the QPointer turns null when that deletes it, since this object lives on
        // until the statics are destroyed.
        if (!m_sensor)
            m_sensor = QGeoPositionInfoSource::createDefaultSource(QCoreApplication::instance());
        return m_sensor && m_sensor->supportedPositioningMethods() != QGeoPositionInfoSource::NoPositioningMethods;
    }

    void watchLocation(std::function<void(const LocationFix&)> onFix) override
    {
        if (!hasLocationSensor())
            return;
        // Each call adds a listener beside the earlier ones, and it stays as long as the sensor.
        QObject::connect(m_sensor, &QGeoPositionInfoSource::positionUpdated, m_sensor,
                         [onFix = std::move(onFix)](const QGeoPositionInfo& info) { onFix(fixOf(info)); });
        m_sensor->startUpdates();
    }

private:
    QPointer<QGeoPositionInfoSource> m_sensor;
};

} // namespace

} // namespace zun

zun::Devices* zunariHardware()
{
    // One object serves each call, so the caller must not delete it.
    static zun::Hardware hardware;
    return &hardware;
}
