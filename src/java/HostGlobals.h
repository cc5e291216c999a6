// The host class zun.Globals: the version, the settings, the vocabulary and what the device can do.
#pragma once

#include <QSize>

namespace zun {

struct HostClass;

// What only the GUI knows of the device; see Service.
class Display {
public:
    virtual QSize screenSize() = 0;
    virtual bool hasMouse() = 0;
    virtual bool hasTouchScreen() = 0;

protected:
    ~Display() = default;
};

const HostClass& globalsClass();

} // namespace zun
