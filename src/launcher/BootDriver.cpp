/*
 * Runs one boot attempt at a time and tells a listener how it goes. The online path is a chain of
 * callbacks: the address is split, a client socket opened, the partition loaded and the script
 * run. The offline path reads a zip from the storage folder and runs its script in one blocking
 * call. Both meet in processPartition, which alone marks the boot as complete. Failures go through
 * fail, which passes on one per attempt, so a run starts with dropAttempt to clear that state and
 * reset the session.
 */
#include "launcher/BootDriver.h"

#include "gui/dialog/OutputFrame.h"
#include "io/Files.h"
#include "io/IOUtil.h"
#include "io/PartitionRegistry.h"
#include "io/ZunStream.h"
#include "io/server/Partitions.h"
#include "io/server/Session.h"
#include "parse/node/value/Values.h"
#include "run/Env.h"
#include "run/Runtime.h"
#include "run/sys/SysDefs.h"

#include <QFileInfo>
#include <QSettings>

namespace zun {
namespace {

constexpr QLatin1String ZIP(".zip");
constexpr char ONLINE_DONE[] = "onlineDone";

QSettings openStore()
{
    return {PartitionRegistry::storagePathForWriting("ZunAirPars.ini"), QSettings::IniFormat};
}

// The path in front of the script's, or nothing when the address names no archive.
std::optional<QString> zipPathOf(const QString& address)
{
    // Cuts after the first ".zip", so "parts/VuxPart.zip/vux/VuxteraOffline" gives
    // "parts/VuxPart.zip".
    const qsizetype zip = address.indexOf(ZIP);
    return zip < 0 ? std::nullopt : std::optional(address.first(zip + ZIP.size()));
}

// A scheme stays with the host.
BootFields splitOnline(const QString& address)
{
    const qsizetype scheme = address.indexOf("://");
    // The search starts behind "://", or the slashes of the scheme would be taken for the one that
    // ends the host. "host:8080/VuxPart:vux/Main" splits into "VuxPart:vux/Main" and "host:8080".
    const qsizetype slash = address.indexOf('/', scheme < 0 ? 0 : scheme + 3);
    if (slash < 0)
        throw Error("Invalid online address!");
    return {address.sliced(slash + 1), address.first(slash)};
}

void setBootAttributes(Value boot, Value host, Value loader)
{
    SysDefs::bootAttr().setValue(std::move(boot));
    SysDefs::hostAttr().setValue(std::move(host));
    SysDefs::loaderAttr().setValue(std::move(loader));
}

} // namespace

// The session's callbacks point here.
BootDriver::~BootDriver()
{
    dropAttempt();
}

void BootDriver::dropAttempt()
{
    m_boot.stream().session().reset();
    m_attemptFailed = false;
}

bool BootDriver::onlineDone()
{
    return openStore().value(ONLINE_DONE).toBool();
}

bool BootDriver::offlineZipExists(const QString& address)
{
    const std::optional zip = zipPathOf(address);
    const std::optional file = zip ? PartitionRegistry::storagePath(*zip) : std::nullopt;
    return file && QFileInfo::exists(*file);
}

void BootDriver::runOnline(const QString& address)
{
    dropAttempt();
    try {
        // An address without a slash throws in splitOnline and ends here as a failed boot, not as
        // an exception in the caller.
        openChannel(address);
    } catch (const std::exception& failure) {
        fail(messageOf(failure));
    }
}

void BootDriver::openChannel(const QString& address)
{
    BootFields fields = splitOnline(address);
    fields.callback = [this](BootFields::Event event, const QString& text) { onTransportEvent(event, text); };
    setBootAttributes(make<StrNode>(fields.script),
                      make<StrNode>(fields.serverHost + ':' + QString::number(fields.serverPort)), &m_boot.stream());
    m_listener.updateStatus("Contacting Server...");
    m_lap.start();
    // The lambda keeps its own copy of the fields, since the local ones are gone by the time the
    // connection stands.
    m_boot.stream().session().openClientSocket(fields, [this, fields] { loadPartition(fields); });
}

// The other events come only from the raw socket, which a boot never asks for.
void BootDriver::onTransportEvent(BootFields::Event event, const QString& text)
{
    if (event == BootFields::Event::Error)
        fail(text);
}

void BootDriver::loadPartition(const BootFields& fields)
{
    logLap("Connected");
    Partitions::loadForBoot(m_boot.stream(), fields.partition, [this, fields](bool loaded) {
        if (loaded)
            processOnline(fields.script);
        else
            fail("Partition Load Failed: " + fields.partition);
    });
}

void BootDriver::processOnline(const QString& script)
{
    logLap("Loaded partition");
    if (!processPartition(script))
        return fail("Failed to load script: " + script);
    logLap("Processed partition");
    // A script that fails to load returns above, so the flag is set only after one has run.
    // ZUNMobile asks for it through onlineDone before it offers the offline run.
    openStore().setValue(ONLINE_DONE, true);
}

void BootDriver::runOffline(const QString& address)
{
    dropAttempt();
    // Clears what an earlier online attempt may have set.
    setBootAttributes(NullNode::self, NullNode::self, NullNode::self);

    const std::optional zip = zipPathOf(address);
    if (!zip)
        return fail("Invalid offline address!");
    const std::optional file = PartitionRegistry::storagePath(*zip);
    if (!file)
        return fail("Invalid offline partition address!");
    try {
        // The partition is named after the file without its extension: "VuxPart.zip" becomes
        // "VuxPart".
        PartitionRegistry::consumePartition(file->section('/', -1).chopped(ZIP.size()), Files::read(*file));
        // Skips the archive and the slash behind it: "parts/VuxPart.zip" has 17 characters, so the
        // script starts at index 18.
        if (processPartition(address.mid(zip->size() + 1)))
            return;
    } catch (const std::exception& failure) {
        IOUtil::handleError(nullptr, failure);
    }
    // Reached after an exception as well as when runScript returned false.
    fail("Failed to run offline!");
}

// A script that has thrown stays loaded and would not run again, which must not pass for a boot.
bool BootDriver::processPartition(const QString& script)
{
    m_listener.updateStatus("Loading Script: " + script);
    // A script not on record yields a null pointer and goes on to run. One that is on record
    // throws its first exception again.
    if (const std::exception_ptr thrown = m_thrownByScript.value(script))
        std::rethrow_exception(thrown);
    try {
        if (!m_boot.runScript(script))
            return false;
    } catch (const std::exception&) {
        m_thrownByScript.insert(script, std::current_exception());
        throw;
    }
    m_boot.stream().session().enableHealthCheck();
    m_booted = true;
    m_listener.updateStatus("Boot Complete");
    m_listener.bootCompleted();
    return true;
}

void BootDriver::endSession(std::function<void()> done)
{
    if (Runtime::hasExited())
        return done();
    m_boot.stream().session().endSession(std::move(done));
}

void BootDriver::logLap(const QString& what)
{
    // Restarting the timer returns the time since the last lap, so each line of the log measures
    // one step and not the whole boot.
    OutputFrame::create(m_boot.env()).append(what + " in " + QString::number(m_lap.restart()) + " ms\n");
}

void BootDriver::fail(const QString& text)
{
    // The first failure sets the flag and is told. A second one, such as a failed partition load
    // after a transport error, is dropped until dropAttempt clears the flag.
    if (!m_booted && !std::exchange(m_attemptFailed, true))
        m_listener.bootFailed(text);
}

} // namespace zun
