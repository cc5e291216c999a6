// Boots an application, online or from its saved archive, and tells how that goes. It has no widgets of its own: the
// launcher screen listens to it, and so does the script runner.
//
// An attempt fails only once, and leaves nothing in the way of the next. Once a boot is complete, no failure is told.
#pragma once

#include "run/Boot.h"
#include "run/BootFields.h"

#include <QElapsedTimer>
#include <QHash>

namespace zun {

class BootListener {
public:
    virtual void updateStatus(const QString& /*text*/) {}
    virtual void bootFailed(const QString& text) = 0;
    virtual void bootCompleted() = 0;

protected:
    ~BootListener() = default;
};

class BootDriver {
public:
    BootDriver(Boot& boot, BootListener& listener) : m_boot(boot), m_listener(listener) {}
    BootDriver(const BootDriver&) = delete;
    ~BootDriver();

    // "host:port/Partition:Script". The boot goes on from the event loop.
    void runOnline(const QString& address);

    // "parts/Partition.zip/Script", below the storage folder.
    void runOffline(const QString& address);

    // Drops an online attempt that is still under way. Nothing more is heard of it.
    void dropAttempt();

    // Asks the server, if one was contacted, to end the session; `done` runs once that has left, or after a moment. A
    // run that sys.exit ends leaves it open.
    void endSession(std::function<void()> done = [] {});

    // Whether an online boot has ever succeeded with this storage folder.
    static bool onlineDone();
    static bool offlineZipExists(const QString& address);

private:
    void openChannel(const QString& address);
    void onTransportEvent(BootFields::Event event, const QString& text);
    void loadPartition(const BootFields& fields);
    void processOnline(const QString& script);
    bool processPartition(const QString& script);
    void logLap(const QString& what);
    void fail(const QString& text);

    Boot& m_boot;
    BootListener& m_listener;
    QElapsedTimer m_lap;
    QHash<QString, std::exception_ptr> m_thrownByScript;
    bool m_attemptFailed = false;
    bool m_booted = false;
};

} // namespace zun
