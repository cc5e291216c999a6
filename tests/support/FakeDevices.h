// A camera and a location sensor that deliver what the test gives them. They stand in for the real ones while they
// live.
#pragma once

#include "platform/device/Devices.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace zun::test {

class FakeDevices final : public Devices {
public:
    FakeDevices() { install(this); }
    ~FakeDevices() override { install(nullptr); }

    bool hasCamera() override { return present; }
    bool hasLocationSensor() override { return present; }

    void watchCamera(QObject& owner, Viewer newViewer) override
    {
        cameraOwner = &owner;
        viewer = std::move(newViewer);
    }

    void watchLocation(std::function<void(const LocationFix&)> onFix) override { m_watchers.push_back(onFix); }

    void moveTo(const LocationFix& fix) const
    {
        for (const auto& watcher : std::vector(m_watchers))
            watcher(fix);
    }

    bool present = true;
    QPointer<QObject> cameraOwner; // null while the camera is off
    Viewer viewer;

private:
    std::vector<std::function<void(const LocationFix&)>> m_watchers;
};

} // namespace zun::test
