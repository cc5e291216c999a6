// The program's one real window. It shows the window host, and scrolls it when it is made smaller than the screen.
#pragma once

#include <QScrollArea>

namespace zun {

class WindowHost;

class ProgramWindow final : public QScrollArea {
    Q_OBJECT

public:
    // Made, hidden, on first use, which also installs the theme; deleted just before the application object.
    static ProgramWindow& instance();

    WindowHost& host() const { return *m_host; }

    // Shows the window at a size that then counts as the screen's. The product calls showMaximized() instead.
    void showAsScreen(const QSize& size);

    // "The screen" of the scripts: the room inside the maximised window. The first call settles it for the whole run.
    QSize screenSize();

private:
    ProgramWindow();

    QSize measureScreen() const;
    void setScreenSize(const QSize& size);

    WindowHost* m_host;
    QSize m_screenSize;
};

inline QSize screenSize()
{
    return ProgramWindow::instance().screenSize();
}

} // namespace zun
