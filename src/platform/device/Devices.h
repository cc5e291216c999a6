// The camera and the location sensor.
//
// The real ones live in a module (platform/hardware) that is loaded when a script first asks for a device. Linking it
// would make every start pay for the multimedia libraries, which few applications use.
#pragma once

#include <QImage>

#include <functional>

class QObject;

namespace zun {

// In degrees, metres and metres per second. What the sensor does not know is NaN.
struct LocationFix {
    double latitude;
    double longitude;
    double altitude;
    double speed;
    double heading;
    double hAccuracy;
    double vAccuracy;
};

// This base is a machine without devices.
class Devices {
public:
    struct Viewer {
        std::function<void(const QImage&)> onFrame;
        std::function<void(const QString&)> onFailure;
    };

    virtual ~Devices() = default;

    static Devices& current();

    // Puts others, which the caller keeps alive, in place of the real devices; null brings those back.
    static void install(Devices* devices);

    virtual bool hasCamera() { return false; }

    // Runs the camera for as long as the owner lives.
    virtual void watchCamera(QObject& /*owner*/, Viewer /*viewer*/) {}

    virtual bool hasLocationSensor() { return false; }

    // Subscribes for the rest of the run.
    virtual void watchLocation(std::function<void(const LocationFix&)> /*onFix*/) {}
};

} // namespace zun

// The module's one entry point.
extern "C" Q_DECL_EXPORT zun::Devices* zunariHardware();
