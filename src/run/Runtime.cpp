#include "run/Runtime.h"

#include "misc/StackGuard.h"
#include "platform/page/PageBridge.h"
#include "run/GuiServices.h"
#include "run/sys/SysDefs.h"

#include <QCoreApplication>
#include <QDir>

namespace zun {

namespace {

bool exited = false;

// No step of closing may keep the next from running, and there is nobody left to tell.
void ignoringErrors(void (*step)())
{
    try {
        step();
    } catch (const std::exception&) {
    }
}

void disposeLastFrame()
{
    if (Desktop* desktop = Service<Desktop>::get())
        desktop->disposeLastFrame();
}

void closePageWindow()
{
    if (PageBridge* page = PageBridge::current())
        page->call("window.close");
}

// A folder that cannot be made has no canonical path; whatever is to be saved there reports the failure.
QString preparedFolder(const QString& path)
{
    const QDir folder(path);
    return folder.mkpath(".") ? folder.canonicalPath() : folder.absolutePath();
}

} // namespace

void Runtime::start(const QString& storageFolder)
{
    StackGuard::install();
    SysDefs::start(preparedFolder(storageFolder));
}

void Runtime::exit()
{
    if (std::exchange(exited, true))
        return;
    ignoringErrors(disposeLastFrame);
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [] { QCoreApplication::exit(); }, Qt::QueuedConnection);
}

bool Runtime::hasExited()
{
    return exited;
}

void Util::closeApp()
{
    ignoringErrors(disposeLastFrame);
    ignoringErrors(closePageWindow);
}

} // namespace zun
