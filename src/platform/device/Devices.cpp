#include "platform/device/Devices.h"

#include <QCoreApplication>
#include <QLibrary>

namespace zun {

namespace {

Devices* installed = nullptr;

Devices& loadHardware()
{
    // Beside the program where it was built, below lib where it is installed.
    for (const char* place : {"/", "/../lib/zunari/"}) {
        const QString module = QCoreApplication::applicationDirPath() + place + "zunari-hardware";
        if (const auto entry = QLibrary::resolve(module, "zunariHardware"))
            return *reinterpret_cast<decltype(&zunariHardware)>(entry)();
    }
    static Devices none;
    return none;
}

} // namespace

Devices& Devices::current()
{
    if (installed)
        return *installed;
    static Devices& hardware = loadHardware();
    return hardware;
}

void Devices::install(Devices* devices)
{
    installed = devices;
}

} // namespace zun
