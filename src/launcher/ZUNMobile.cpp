#include "launcher/ZUNMobile.h"

#include "Globals.h"
#include "Settings.h"
#include "gui/Gui.h"
#include "launcher/LauncherScreen.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ProgramWindow.h"
#include "platform/window/WindowHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zun {
namespace {

constexpr int DELAY = 100;
constexpr int TIMEOUT = 60'000;
constexpr std::chrono::milliseconds QUIT_AT_LATEST{2000}; // twice the session's wait for its farewell
constexpr QColor BOOTING_FILL{0x99, 0x99, 0xff};
constexpr QColor FAILED_FILL{0xff, 0x99, 0x99};

QString onlineAddress(const QString& host, int port)
{
    return host + ':' + QString::number(port) + "/VuxPart:vux/VuxteraOnline";
}

// The development server runs on the developer's own machine, which the platform may leave without a name.
QString localHostName()
{
    const QString name = QHostInfo::localHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

} // namespace

ZUNMobile::ZUNMobile(const QString& storageFolder) : m_boot(storageFolder)
{
    Gui::start(m_boot.env());
    m_screen = new LauncherScreen;
    ProgramWindow::instance().host().setBackdrop(m_screen);

    updateStatus("Zunari " + Globals::getZunVersion() + " on AIR: Build " + QCoreApplication::applicationVersion());
    modeChanged();
    m_screen->offline->setText("parts/VuxPart.zip/vux/VuxteraOffline");
    maintainButns(true);
    m_screen->runOnlineButn->setFocus();
    connectScreen();

    m_timer.setInterval(DELAY);
    connect(&m_timer, &QTimer::timeout, this, &ZUNMobile::onTick);
    // The Exit button, and a request to quit that comes as an event, first see the farewell to the server out, from
    // the event loop. The program may also end by other ways, after which the farewell can only be posted.
    qApp->installEventFilter(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_driver.endSession(); });
}

bool ZUNMobile::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != qApp || event->type() != QEvent::Quit || m_leaving)
        return false;
    leave();
    return true;
}

void ZUNMobile::leave()
{
    if (std::exchange(m_leaving, true))
        return;
    const auto quit = [this] {
        if (!std::exchange(m_left, true))
            QCoreApplication::exit();
    };
    m_driver.endSession(quit);
    // Should the channel be dropped before it answers, the program quits all the same.
    QTimer::singleShot(QUIT_AT_LATEST, this, quit);
}

ZUNMobile::~ZUNMobile()
{
    delete m_screen;
}

void ZUNMobile::connectScreen()
{
    for (QRadioButton* mode : {m_screen->prodMode, m_screen->testMode, m_screen->devMode})
        connect(mode, &QRadioButton::clicked, this, &ZUNMobile::modeChanged);
    connect(m_screen->offline, &QLineEdit::textEdited, this, &ZUNMobile::offlineChanged);
    connect(m_screen->online, &QLineEdit::returnPressed, m_screen->runOnlineButn, &QPushButton::click);
    connect(m_screen->offline, &QLineEdit::returnPressed, m_screen->runOfflineButn, &QPushButton::click);
    connect(m_screen->runOnlineButn, &QPushButton::clicked, this, &ZUNMobile::runOnline);
    connect(m_screen->runOfflineButn, &QPushButton::clicked, this, &ZUNMobile::runOffline);
    connect(m_screen->exitButn, &QPushButton::clicked, this, &ZUNMobile::leave);
}

void ZUNMobile::modeChanged()
{
    m_screen->online->setText(m_screen->prodMode->isChecked()   ? onlineAddress(Settings::productionHost(), 8080)
                              : m_screen->testMode->isChecked() ? onlineAddress(Settings::testHost(), 8081)
                                                                : onlineAddress(localHostName(), 8080));
}

// Whoever types an address needs no online run on record, and need not wait for a server that stays silent.
void ZUNMobile::offlineChanged()
{
    m_screen->runOfflineButn->setEnabled(!m_delayedRunOffline
                                         && BootDriver::offlineZipExists(m_screen->offline->text()));
}

void ZUNMobile::maintainButns(bool enable)
{
    m_screen->runOnlineButn->setEnabled(enable);
    m_screen->runOfflineButn->setEnabled(enable && BootDriver::onlineDone()
                                         && BootDriver::offlineZipExists(m_screen->offline->text()));
}

void ZUNMobile::beginBoot()
{
    Gui::prepareBoot(m_screen->largeFont->isChecked(), m_screen->showLog->isChecked());

    // A button that is disabled hands the focus on, and a second Enter must not find Exit.
    m_screen->setFocus();
    maintainButns(false);
    m_screen->setBackgroundFill(BOOTING_FILL);
    m_timer.start();
    updateStatus("Booting the application... Please Wait!");
}

void ZUNMobile::runOnline()
{
    beginBoot();
    m_driver.runOnline(m_screen->online->text());
}

// The boot blocks, so it waits for the first tick, by which the screen has been painted.
void ZUNMobile::runOffline()
{
    m_driver.dropAttempt();
    beginBoot();
    m_delayedRunOffline = true;
}

void ZUNMobile::onTick()
{
    m_screen->progress->advance();
    m_elapsed += DELAY;
    if (m_elapsed >= TIMEOUT)
        updateStatus("Timed out after " + QString::number(m_elapsed / 1000) + " seconds!");
    if (std::exchange(m_delayedRunOffline, false))
        m_driver.runOffline(m_screen->offline->text());
}

void ZUNMobile::updateStatus(const QString& text)
{
    m_screen->status->setText(text);
    m_screen->feedback->hide();
}

void ZUNMobile::bootFailed(const QString& text)
{
    m_timer.stop();
    m_screen->progress->rest();
    m_screen->setBackgroundFill(FAILED_FILL);
    m_screen->status->setText("Failed");
    m_screen->feedback->setText(text);
    m_screen->feedback->show();
    maintainButns(true);
    MessageBox::open({"Failed", text, MessageKind::Error});
}

void ZUNMobile::bootCompleted()
{
    m_timer.stop();
    m_screen->hide();
    m_screen->deleteLater();
}

} // namespace zun
