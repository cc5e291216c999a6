/*
 * Waits on the event loop for network tests and makes a throwaway certificate that a local server
 * presents and this process accepts.
 */
#include "support/Loopback.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSslConfiguration>
#include <QTimer>

namespace zun::test {

bool runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QTimer wakeUp;
    // Without a timer the wait below could block past the deadline when no event comes. It also
    // has the condition looked at again about every 10 ms.
    wakeUp.start(10);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

Certificate::Certificate()
{
    QProcess openssl;
    openssl.setWorkingDirectory(m_folder.path());
    // The key is written without a passphrase. Both files live in the temporary folder, so the
    // Certificate must outlive their use by serveWith() and trust().
    openssl.startCommand("openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out certificate.pem -days 2 "
                         "-subj /CN=localhost -addext subjectAltName=DNS:localhost");
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        throw std::runtime_error("openssl made no certificate: " + openssl.readAllStandardError().toStdString());
}

quint16 Certificate::serveWith(standin::Server& server) const
{
    return server.listenSecurely(m_folder.filePath("certificate.pem"), m_folder.filePath("key.pem"));
}

void Certificate::trust() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(m_folder.filePath("certificate.pem"));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace zun::test
