/*
 * Reads the memory map that Linux keeps for the process, to see that Qt Multimedia is loaded by
 * the first use of the devices.
 */
#include "platform/device/Devices.h"

#include <QFile>

#include <gmock/gmock.h>

namespace zun {
namespace {

bool isLoaded(const char* library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(Devices, TheirLibrariesAreLoadedOnFirstUse)
{
    // Holds only if nothing earlier in this process has used them.
    EXPECT_FALSE(isLoaded("Qt6Multimedia"));
    EXPECT_FALSE(isLoaded("Qt6Positioning"));
    const Devices& devices = Devices::current();
    EXPECT_NE(typeid(devices), typeid(Devices));
    EXPECT_TRUE(isLoaded("Qt6Multimedia"));
}

} // namespace
} // namespace zun
