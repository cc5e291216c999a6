/*
 * Makes the one real window on first use, after the theme, and takes it down in a routine that Qt
 * runs as the application object goes. The host is its scrolled widget and has the screen size as
 * its minimum, so a smaller window scrolls instead of squeezing it.
 */
#include "platform/window/ProgramWindow.h"

#include "platform/window/Theme.h"
#include "platform/window/WindowHost.h"

#include <QCoreApplication>
#include <QScreen>
#include <QWindow>

namespace zun {

namespace {

// A window manager tells the height of its title bar only after the window has appeared.
constexpr QMargins USUAL_DECORATION{0, 40, 0, 0};

ProgramWindow* theWindow = nullptr;

} // namespace

ProgramWindow& ProgramWindow::instance()
{
    if (!theWindow) {
        Theme::install();
        theWindow = new ProgramWindow;
        qAddPostRoutine([] {
            // The pointer is still set here, so whatever shutting down calls can still use
            // instance().
            theWindow->host().shutDown();
            delete theWindow;
            theWindow = nullptr;
        });
    }
    return *theWindow;
}

ProgramWindow::ProgramWindow() : m_host(new WindowHost)
{
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setWidget(m_host);
    resize(measureScreen()); // for when it is not maximised
}

void ProgramWindow::showAsScreen(const QSize& size)
{
    setScreenSize(size);
    setGeometry({QPoint(), size});
    show();
    activateWindow();
}

QSize ProgramWindow::screenSize()
{
    if (!m_screenSize.isValid())
        setScreenSize(measureScreen());
    return m_screenSize;
}

QSize ProgramWindow::measureScreen() const
{
    // Only a maximised window that is really on screen knows its size. Until then it is estimated:
    // 1920 x 1080 of available room gives 1920 x 1040.
    if (isMaximized() && windowHandle() && windowHandle()->isExposed())
        return size();
    return screen()->availableSize().shrunkBy(USUAL_DECORATION);
}

void ProgramWindow::setScreenSize(const QSize& size)
{
    m_screenSize = size;
    m_host->setMinimumSize(size);
}

} // namespace zun
