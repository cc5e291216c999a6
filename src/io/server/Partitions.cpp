/*
 * Builds download requests whose completion handlers put the received bytes into the registry and
 * then tell the caller. Partitions carry a status that is set when the request is built and again
 * on failure, and loadPartition() relies on it to ask just once. Single files have no such status
 * here, so each call for one queues a new request.
 */
#include "io/server/Partitions.h"

#include "Globals.h"
#include "io/Files.h"
#include "io/PartitionRegistry.h"
#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "parse/node/value/Values.h"
#include "platform/archive/Compression.h"
#include "run/Env.h"
#include "run/Hooks.h"

namespace zun::Partitions {

namespace {

// `saveAs` may be empty.
Ref<RequestNode> partitionRequest(Session& session, const Value& nameValue, const QString& saveAs,
                                  const TransferCallback& callback)
{
    Env& env = session.getEnv();
    const QString name = nameValue->toString();
    // The handlers run long after this function has returned, so they own copies of the name and
    // callback. The Env is held by reference and must outlive the request.
    const auto failed = [&env, name, callback](const QString& reason) {
        PartitionRegistry::setPartStatus(name, PartStatus::Failed);
        Transfers::doCallback(env, callback, make<StrNode>(reason));
    };
    const auto succeeded = [=, &env](const ResponseNode& response) {
        // A good reply without data is treated as a failure: it is reported, the status becomes
        // Failed and the callback gets the reason.
        if (!response.getFileData()) {
            const QString reason = "no data for partition: " + name;
            env.error(&response, reason);
            return failed(reason);
        }
        // Reading comes first, so that a bad download never replaces the saved archive.
        PartitionRegistry::consumePartition(name, *response.getFileData());
        if (!saveAs.isEmpty())
            Files::write(saveAs, *response.getFileData());
        Transfers::doCallback(env, callback, NullNode::self);
    };

    // Set before the request is queued, so that a second loadPartition() for the same name finds a
    // status other than Absent and sends nothing.
    PartitionRegistry::setPartStatus(name, PartStatus::Requested);
    Ref<RequestNode> request = session.createRequestNode(Globals::SYS, Globals::PARTITION);
    request->putProp(Globals::NAME, nameValue);
    request->completion = {succeeded, failed};
    return request;
}

void queue(Session& session, Ref<RequestNode> request, const Value& subject)
{
    session.queueRequest(std::move(request));
    Util::callHook(session.getEnv(), Hook::Download, subject);
}

Value registerFile(Env& env, const Value& path, const ResponseNode& response)
{
    if (!response.getFileData()) {
        env.error(&response, "no data for file: " + path->toString());
        return NullNode::self;
    }
    const QByteArray& data = *response.getFileData();
    // The registry receives unpacked bytes in either case.
    PartitionRegistry::addPartFile(path->toString(), response.isZipped() ? archive::decompress(data) : data);
    return Transfers::record(make<StrNode>(""), path, response.getProp(Globals::TIMESTAMP),
                             response.getProp(Globals::SIZE));
}

} // namespace

void loadPartition(ZunStream& channel, const Value& name, const TransferCallback& callback)
{
    if (PartitionRegistry::getPartStatus(name->toString()) == PartStatus::Absent)
        queue(channel.session(), partitionRequest(channel.session(), name, {}, callback), name);
}

void loadForBoot(ZunStream& channel, const QString& name, const std::function<void(bool loaded)>& done)
{
    const Value nameValue = make<StrNode>(name);
    // Worked out before partitionRequest() runs, so a name that raises an Error here has not been
    // marked as requested.
    const QString saveAs = PartitionRegistry::storagePathForWriting("/parts/" + name + ".zip");
    // Success passes the null value and failure a string, so testing for null tells them apart.
    Ref<RequestNode> request = partitionRequest(channel.session(), nameValue, saveAs,
                                                [done](const Value& outcome) { done(outcome->isNull()); });
    // An error reply goes to `refused` and not to `failed`. partitionRequest() leaves that handler
    // empty, so it is added here.
    request->completion.refused = [done] { done(false); };
    queue(channel.session(), std::move(request), nameValue);
}

void addToPartitions(ZunStream& channel, const Value& path, const TransferCallback& callback)
{
    Session& session = channel.session();
    Env& env = session.getEnv();
    Ref<RequestNode> request = Transfers::downloadRequest(session, path, true);
    request->completion = {
        [=, &env](const ResponseNode& reply) { Transfers::doCallback(env, callback, registerFile(env, path, reply)); },
        [=, &env](const QString& reason) { Transfers::doCallback(env, callback, make<StrNode>(reason)); },
    };
    queue(session, std::move(request), path);
}

} // namespace zun::Partitions
