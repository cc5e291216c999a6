/*
 * Carries messages to the server as remoting calls and hands the replies back as elements and
 * binary parts. Text gathers until a flush sends it in one record, together with the binary part
 * if there is one. Each well-formed reply record joins the end of a queue and raises the
 * `received` event. A reader takes an element first and then its binary part, since both come from
 * the result at the front.
 */
#include "io/server/BlazeDS.h"

#include "Globals.h"
#include "Settings.h"
#include "io/IOUtil.h"
#include "io/NetworkOwner.h"
#include "platform/amf/RemotingClient.h"
#include "run/Env.h"
#include "run/Runtime.h"
#include "run/sys/SysDefs.h"

#include <QTimer>

namespace zun {

namespace {

// A record's external form: the text part, then the binary part or null.
constexpr int RECORD_PARTS = 2;

// A host that brings its own scheme keeps it, whatever the transport says. A bare host `h` with
// port 8080 and the Https transport gives the HTTPS prefix followed by
// `h:8080/ZUNBlaze/messagebroker/amf`.
QString endpointOf(const BootFields& boot)
{
    QString address = boot.serverHost + ':' + QString::number(boot.serverPort) + "/ZUNBlaze/messagebroker/amf";
    if (address.startsWith(Globals::HTTP) || address.startsWith(Globals::HTTPS))
        return address;
    return (boot.transport == BootFields::Transport::Https ? Globals::HTTPS : Globals::HTTP) + address;
}

} // namespace

BlazeDS::BlazeDS(const BootFields& boot, Events events)
    : Transport(std::move(events)), m_requestClass(Settings::amfRequestClass())
{
    const QString endpoint = endpointOf(boot);
    IOUtil::log("Creating AMF channel for: " + endpoint);
    m_client = new amf::RemotingClient(
        {.endpoint = endpoint,
         .channelId = boot.transport == BootFields::Transport::Https ? "my-secure-amf" : "my-amf",
         .destination = "ZunBlazeService",
         .requestTimeout = std::chrono::seconds(Globals::AMF_REQUEST_TIMEOUT),
         .externalClasses = {{Settings::amfResultClass(), RECORD_PARTS}}},
        [this](const amf::Fault& fault) { fail(fault.toString()); });
    m_client->setParent(&networkOwner());
}

void BlazeDS::open()
{
    m_client->call("isNewBlazeSession", {}, [this](const amf::Value& isNew) {
        if (isNew.toBool())
            onValidateSession();
        else
            m_client->call("resetSession", {}, [this](const amf::Value&) { onValidateSession(); });
    });
}

void BlazeDS::onValidateSession()
{
    if (SysDefs::verbose())
        IOUtil::log("Blaze connection established");
    notify(&Events::opened);
}

void BlazeDS::abort()
{
    // Deleting turns the QPointer null and takes the health timer, a child of the client, along. A
    // second call, such as the destructor's, does nothing.
    delete m_client;
}

void BlazeDS::close(Env&, bool sysDisconnect)
{
    if (!sysDisconnect || !m_client)
        return;
    m_client->callLast("endSession", [this](const amf::Value&) {
        m_client->disconnectChannel();
        Util::closeApp();
    });
}

void BlazeDS::whenSent(std::chrono::milliseconds limit, std::function<void()> done)
{
    if (m_client)
        m_client->whenSent(limit, std::move(done));
    else
        done();
}

void BlazeDS::printBin(const QByteArray& bytes)
{
    m_binPart = bytes;
    flush();
}

void BlazeDS::flush()
{
    if (m_textPart.isEmpty() && !m_binPart)
        return;
    // Both parts are moved out before the client is checked, so a flush that throws leaves nothing
    // for the next one.
    amf::Object record{.className = m_requestClass, .externalForm = {std::exchange(m_textPart, {}), amf::Value()}};
    if (m_binPart)
        record.externalForm.back() = *std::exchange(m_binPart, std::nullopt);
    if (!m_client)
        throw Error("the channel is not connected");
    m_sinceSent.start();
    m_client->call(QStringLiteral("makeRequest"), {std::move(record)},
                   [this](const amf::Value& result) { setResult(result); });
}

void BlazeDS::setResult(const amf::Value& record)
{
    // Even a record of the wrong shape shows that the server answers, so this precedes the check.
    m_sinceSent.invalidate();
    m_healthy = true;
    const amf::Array& parts = record.toObject().externalForm;
    if (parts.size() != RECORD_PARTS)
        return fail("The server's reply holds no result record");
    Result& result = m_results.emplace_back();
    result.text.append(parts.front().toString().toUtf8());
    result.binary = parts.back().toBytes();
    notify(&Events::received);
}

// A binary part that no reply claims reads as an element without text.
std::optional<QString> BlazeDS::takeElement()
{
    for (; !m_results.empty(); m_results.pop_front()) {
        Result& result = m_results.front();
        // The record is complete, hence `true`: no more text will come. The result stays at the
        // front so that takeBinaryPart() can still find its bytes.
        if (result.text.hasMessage())
            return result.text.takeElement(true);
        if (!std::exchange(result.binary, {}).isEmpty())
            return QString();
    }
    return std::nullopt;
}

std::optional<QByteArray> BlazeDS::takeBinaryPart(qint64)
{
    // The size asked for is ignored and the part is handed over whole, so the caller has to
    // compare sizes.
    return m_results.empty() ? QByteArray() : std::exchange(m_results.front().binary, {});
}

void BlazeDS::enableHealthCheck(std::chrono::milliseconds interval, std::function<bool()> hasPendingRequest)
{
    delete m_healthTimer;
    if (!m_client)
        return;
    m_healthTimer = new QTimer(m_client);
    m_healthTimer->setTimerType(Qt::PreciseTimer);
    m_healthTimer->callOnTimeout([=, this] { healthTick(interval, hasPendingRequest()); });
    m_healthTimer->start(interval);
}

void BlazeDS::healthTick(std::chrono::milliseconds interval, bool requestsPending)
{
    // With an interval of 10 s, a probe leaves at 10 s, the look follows at 20 s and the next
    // probe at 30 s. While nothing answers, no new probe is sent and each tick reaches the last
    // branch, which holds back the alert if requests are pending and the latest was sent less than
    // 10 s ago.
    if (m_probeDue) {
        m_healthy = m_probeDue = false;
        m_client->callOutOfTurn("isHealthy", [this](const amf::Value& answer) { m_healthy = answer.toBool(); });
    } else if (m_healthy) {
        m_probeDue = true;
    } else if (!requestsPending || (m_sinceSent.isValid() && m_sinceSent.elapsed() >= interval.count())) {
        Env::showTimeoutAlert();
    }
}

} // namespace zun
