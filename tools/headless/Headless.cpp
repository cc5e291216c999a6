#include "headless/Headless.h"

#include "platform/window/ProgramWindow.h"

#include <QTemporaryFile>

namespace zun {

std::unique_ptr<QApplication> makeHeadlessApplication(int& argc, char** argv)
{
    // The off-screen platform takes the size of its screen only from a file, which it reads as it starts.
    QTemporaryFile screens;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString description = QString(R"({"screens": [{"name": "headless", "width": %1, "height": %2}]})")
                                        .arg(HEADLESS_SCREEN.width())
                                        .arg(HEADLESS_SCREEN.height());
        const bool written = screens.open() && screens.write(description.toUtf8()) > 0 && screens.flush();
        qputenv("QT_QPA_PLATFORM", written ? "offscreen:configfile=" + screens.fileName().toLocal8Bit() : "offscreen");
    }
    auto application = std::make_unique<QApplication>(argc, argv);
    // Child processes must not inherit the name of a file that is about to go.
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? "offscreen" : platform);
    return application;
}

void showHeadlessScreen()
{
    ProgramWindow::instance().showAsScreen(HEADLESS_SCREEN);
    QCoreApplication::processEvents();
}

} // namespace zun
