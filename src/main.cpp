/*
 * Sets up the Qt application, puts the launcher into the maximised program window and runs the
 * event loop.
 */
#include "Settings.h"
#include "launcher/Icons.h"
#include "launcher/ZUNMobile.h"
#include "platform/window/ProgramWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace zun;

    const QApplication application(argc, argv);
    QApplication::setApplicationName("Zunari");
    QApplication::setApplicationVersion(ZUNARI_VERSION);
    QApplication::setDesktopFileName("zunari");
    QApplication::setWindowIcon(LauncherIcons::logo());
    Settings::allowDefaultMapServices();

    // Declared after the application and so destroyed before it, since its destructor may still
    // delete widgets.
    const ZUNMobile launcher(Settings::storageFolder());
    ProgramWindow::instance().showMaximized();
    return QApplication::exec();
}
