// Files between this device and the server, or a web address.
//
// The boot stream reads and writes local files itself. Any other stream goes through the user's file dialogs; see
// DialogTransfers.h. An error reply from the server is reported by the response loop and reaches no callback.
#pragma once

#include "parse/node/AbsNode.h"

#include <functional>

namespace zun {

class RequestNode;
class Session;
class ZunStream;

// Receives the outcome: an Exception object for a failure, else a transfer record or the null value.
using TransferCallback = std::function<void(const Value& outcome)>;

// The diagonal, in pixels, to which an uploaded picture is scaled, and whether it is also registered under its path.
struct ImageTransform {
    int diagonal = 0;
    bool intoPartition = false;
};

struct Transfer {
    Location location;
    QString localPath; // for an upload through a dialog, the filter
    QString remotePath;
    bool remoteRelative = true;
    TransferCallback callback;
    bool noZip = false;
    ImageTransform transform;
};

namespace Transfers {

void downloadFromServer(ZunStream& channel, const Transfer& transfer);
void uploadToServer(ZunStream& channel, const Transfer& transfer);

// Sends an encoded picture. The callback, which may be empty, runs as soon as the bytes are written.
void saveImageToServer(ZunStream& channel, Location location, const QByteArray& bytes, const QString& remotePath,
                       const TransferCallback& callback);

// What the ways of transferring share

Ref<RequestNode> downloadRequest(Session& session, Value remotePath, bool remoteRelative);

// `localName` may be a null pointer; the timestamp is in milliseconds.
Ref<RequestNode> uploadRequest(Session& session, const Transfer& transfer, const Value& localName, qint64 timestamp,
                               const QByteArray& bytes);

// Sends a request that carries a file, and hands its transfer record to the callback, if any, without waiting.
void sendAndCallBack(Session& session, Location location, RequestNode& request, const TransferCallback& callback);

// Hands the callback an Exception with the reason.
std::function<void(const QString& reason)> failureHandler(Env& env, const Transfer& transfer);

// The map of $local, $remote, $timestamp and $size.
Value record(Value local, Value remote, const Value& timestamp, const Value& size);

// Runs the callback and then the `ready` hook.
void doCallback(Env& env, const TransferCallback& callback, const Value& outcome);

} // namespace Transfers
} // namespace zun
