#include "io/transfer/Transfers.h"

#include "Globals.h"
#include "io/Files.h"
#include "io/ZunStream.h"
#include "io/server/Session.h"
#include "io/transfer/DialogTransfers.h"
#include "parse/node/value/Values.h"
#include "platform/archive/Compression.h"
#include "run/Env.h"
#include "run/Hooks.h"
#include "run/obj/ClassObj.h"

#include <QDateTime>
#include <QFileInfo>

namespace zun::Transfers {

namespace {

// Gives the transfer record, or an Exception.
Value saveDownload(Env& env, const Transfer& transfer, const ResponseNode& response)
{
    if (!response.getFileData())
        return ZunException::createClassObj(env, transfer.location, "no data for download of " + transfer.remotePath);
    try {
        const Value size = IntNode::create(response.getProp(Globals::SIZE)->longValue(env, transfer.location));
        const QByteArray& data = *response.getFileData();
        Files::write(transfer.localPath, response.isZipped() ? archive::decompressEitherFormat(data) : data);
        return record(make<StrNode>(transfer.localPath), make<StrNode>(transfer.remotePath),
                      response.getProp(Globals::TIMESTAMP), size);
    } catch (const std::exception& error) {
        return ZunException::createClassObj(env, transfer.location, textOf(error));
    }
}

} // namespace

void downloadFromServer(ZunStream& channel, const Transfer& transfer)
{
    if (!channel.isForAir())
        return DialogTransfers::download(channel, transfer);

    Session& session = channel.session();
    Env& env = session.getEnv();
    Ref<RequestNode> request = downloadRequest(session, make<StrNode>(transfer.remotePath), transfer.remoteRelative);
    if (transfer.noZip)
        request->putFlag(Globals::ZIP, false);
    request->completion = {
        [&env, transfer](const ResponseNode& reply) {
            doCallback(env, transfer.callback, saveDownload(env, transfer, reply));
        },
        failureHandler(env, transfer),
    };
    session.queueRequest(std::move(request));
    Util::callHook(env, Hook::Download, transfer.remotePath);
}

void uploadToServer(ZunStream& channel, const Transfer& transfer)
{
    if (!channel.isForAir())
        return DialogTransfers::upload(channel, transfer);

    Session& session = channel.session();
    Env& env = session.getEnv();
    const QFileInfo file(Files::nativePath(transfer.localPath));
    if (!file.exists()) {
        env.error(transfer.location, "file doesn't exist: " + transfer.localPath);
        return;
    }
    const Ref<RequestNode> request = uploadRequest(session, transfer, nullptr, file.lastModified().toMSecsSinceEpoch(),
                                                   Files::read(transfer.localPath));
    request->completion = {
        [&env, transfer](const ResponseNode&) { doCallback(env, transfer.callback, NullNode::self); },
        failureHandler(env, transfer),
    };
    if (!session.hasChannel())
        env.error(transfer.location, "ZunStream.writeBytes(): can't write to null socket/blazeDS");
    session.sendRequest(transfer.location, *request);
    Util::callHook(env, Hook::Upload, transfer.remotePath);
}

void saveImageToServer(ZunStream& channel, Location location, const QByteArray& bytes, const QString& remotePath,
                       const TransferCallback& callback)
{
    Session& session = channel.session();
    const Ref<RequestNode> request = session.createRequestNode(Globals::SYS, Globals::SAVE_IMAGE);
    request->putNumber(Globals::SIZE, bytes.size());
    request->putText(Globals::PATH, remotePath);
    request->putNumber(Globals::TIMESTAMP, 0);
    request->putFlag(Globals::EXTRA, true);
    request->setFileData(bytes);
    sendAndCallBack(session, location, *request, callback);
    Util::callHook(session.getEnv(), Hook::Upload, "SaveImage");
}

Ref<RequestNode> downloadRequest(Session& session, Value remotePath, bool remoteRelative)
{
    Ref<RequestNode> request = session.createRequestNode(Globals::SYS, Globals::DOWNLOAD);
    request->putFlag(Globals::CODE, false);
    request->putProp(Globals::PATH, std::move(remotePath));
    request->putFlag(Globals::RELATIVE, remoteRelative);
    request->putNumber(Globals::TIMESTAMP, 0);
    return request;
}

Ref<RequestNode> uploadRequest(Session& session, const Transfer& transfer, const Value& localName, qint64 timestamp,
                               const QByteArray& bytes)
{
    Ref<RequestNode> request = session.createRequestNode(Globals::SYS, Globals::UPLOAD);
    if (localName)
        request->putProp(Globals::LOCAL_NAME, localName);
    request->putText(Globals::PATH, transfer.remotePath);
    request->putFlag(Globals::RELATIVE, transfer.remoteRelative);
    request->putNumber(Globals::TIMESTAMP, timestamp);
    request->putNumber(Globals::SIZE, bytes.size());
    request->putFlag(Globals::EXTRA, true);
    request->setFileData(bytes);
    return request;
}

void sendAndCallBack(Session& session, Location location, RequestNode& request, const TransferCallback& callback)
{
    session.sendRequest(location, request);
    if (callback) {
        doCallback(session.getEnv(), callback,
                   record(request.getProp(Globals::LOCAL_NAME), request.getProp(Globals::PATH),
                          request.getProp(Globals::TIMESTAMP), request.getProp(Globals::SIZE)));
    }
}

std::function<void(const QString&)> failureHandler(Env& env, const Transfer& transfer)
{
    return [&env, transfer](const QString& reason) {
        doCallback(env, transfer.callback, ZunException::createClassObj(env, transfer.location, reason));
    };
}

Value record(Value local, Value remote, const Value& timestamp, const Value& size)
{
    // A reply's property can be any expression, which a script must never get hold of.
    const auto plain = [](const Value& value) { return value->isAtomic() ? value : NullNode::self; };
    auto map = make<MapNode>();
    map->putNamed(Globals::LOCAL, std::move(local));
    map->putNamed(Globals::REMOTE, std::move(remote));
    map->putNamed(Globals::TIMESTAMP, plain(timestamp));
    map->putNamed(Globals::SIZE, plain(size));
    return map;
}

void doCallback(Env& env, const TransferCallback& callback, const Value& outcome)
{
    callback(outcome);
    Util::callReadyHook(env);
}

} // namespace zun::Transfers
