// Runs one script as an offline boot would, or boots online, and repeats the standard out and err streams on the
// process's own.
//
// Nothing else may reach those two, since tests compare them line by line.
#include "Options.h"
#include "gui/Gui.h"
#include "headless/Headless.h"
#include "io/IOUtil.h"
#include "launcher/BootDriver.h"
#include "platform/window/ProgramWindow.h"
#include "run/Boot.h"

#include <QStringEncoder>
#include <QTimer>

#include <cstdio>

namespace zun::runner {
namespace {

enum ExitStatus { CLEAN = 0, HAD_ERRORS = 1, WRONG_ARGUMENTS = 2 };

class Mirror {
public:
    explicit Mirror(std::FILE* file) : m_file(file) {}

    IOUtil::Echo echo()
    {
        return [this](const QString& text) { write(text); };
    }
    bool wasUsed() const { return m_used; }

private:
    void write(const QString& text)
    {
        const QByteArray bytes = m_encoder(text);
        std::fwrite(bytes.constData(), 1, bytes.size(), m_file);
        std::fflush(m_file);
        m_used = m_used || !text.isEmpty();
    }

    std::FILE* m_file;
    QStringEncoder m_encoder{QStringEncoder::Utf8}; // joins a surrogate pair that is printed in two halves
    bool m_used = false;
};

void stopEventLoopAfter(int milliseconds)
{
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, qApp, [] {
        // What is queued by now asks for a layout, and that for a paint: the last state is painted before the end.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::sendPostedEvents();
        QCoreApplication::exit();
    });
}

// The waiting time counts from the end of the boot.
class OnlineRun final : public BootListener {
public:
    explicit OnlineRun(int waitMilliseconds) : m_waitMilliseconds(waitMilliseconds) {}

    void bootFailed(const QString& text) override
    {
        IOUtil::logErr(text);
        stopEventLoopAfter(0);
    }

    void bootCompleted() override { stopEventLoopAfter(m_waitMilliseconds); }

private:
    int m_waitMilliseconds;
};

void runOnline(Boot& boot, const Options& options)
{
    OnlineRun listener(options.waitMilliseconds);
    BootDriver driver(boot, listener);
    driver.runOnline(*options.onlineAddress);
    QCoreApplication::exec();
    bool left = false;
    const auto quit = [&left] {
        if (!std::exchange(left, true))
            QCoreApplication::exit();
    };
    driver.endSession(quit);
    if (!left) {
        const QObject scope;                    // ends the timer with this function
        QTimer::singleShot(2000, &scope, quit); // should the channel go before it answers
        QCoreApplication::exec();
    }
}

void runScript(Boot& boot, const Options& options)
{
    boot.env().catchAll({}, [&] { boot.runScript(options.script); });
    stopEventLoopAfter(options.waitMilliseconds);
    QCoreApplication::exec();
}

int run(const Options& options)
{
    static Mirror out(stdout);
    static Mirror err(stderr);
    Boot boot(options.folder);
    showHeadlessScreen();
    Gui::start(boot.env());
    Gui::prepareBoot(false, false);
    IOUtil::echoStdStreams(boot.env(), out.echo(), err.echo());

    if (options.onlineAddress)
        runOnline(boot, options);
    else
        runScript(boot, options);
    if (!options.shotFile.isEmpty() && !ProgramWindow::instance().grab().save(options.shotFile, "PNG"))
        IOUtil::logErr("can't write " + options.shotFile);
    return err.wasUsed() ? HAD_ERRORS : CLEAN;
}

} // namespace
} // namespace zun::runner

int main(int argc, char** argv)
{
    using namespace zun::runner;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const auto application = zun::makeHeadlessApplication(argc, argv);
    const auto options = Options::parse(QCoreApplication::arguments().mid(1));
    if (!options) {
        std::fputs(Options::USAGE, stderr);
        return WRONG_ARGUMENTS;
    }
    return run(*options);
}
