// The application: it shows the launcher screen, boots what the user asks for, and then leaves the window to the
// scripts. It lives on after that, to end the session when the program quits.
#pragma once

#include "launcher/BootDriver.h"

#include <QPointer>
#include <QTimer>

namespace zun {

class LauncherScreen;

class ZUNMobile final : public QObject, private BootListener {
public:
    // Puts the screen into the program window, which the caller shows.
    explicit ZUNMobile(const QString& storageFolder);
    ~ZUNMobile() override;

private:
    void connectScreen();
    void modeChanged();
    void offlineChanged();
    void maintainButns(bool enable);

    void beginBoot();
    void runOnline();
    void runOffline();
    void onTick();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leave();

    void updateStatus(const QString& text) override;
    void bootFailed(const QString& text) override;
    void bootCompleted() override;

    Boot m_boot;
    BootDriver m_driver{m_boot, *this};
    QPointer<LauncherScreen> m_screen;
    QTimer m_timer;    // runs for as long as a boot does
    int m_elapsed = 0; // milliseconds, over all attempts
    bool m_delayedRunOffline = false;
    bool m_leaving = false; // the farewell to the server is on its way, and the program quits when it has left
    bool m_left = false;
};

} // namespace zun
