// What the answer to a request does: update the receiver, assign the result and run a callback in the caller's frame,
// or end a command of the channel. The request has left the pending table by then. Errors travel on to the loop.
#pragma once

#include "parse/node/message/RequestNode.h"
#include "parse/node/message/ResponseNode.h"

namespace zun {

class ZunStream;

namespace Replies {

// A good reply. The `ready` hook fires after it, whatever happens.
void apply(Env& env, RequestNode& request, ResponseNode& response);

// A good reply whose body came as these compressed bytes.
void applyCompressed(ZunStream& server, RequestNode& request, ResponseNode& response, const QByteArray& bytes);

// A reply of kind "err". Without an error callback it is reported.
void applyError(Env& env, RequestNode& request, ResponseNode& response);

// A reply that cannot be used. Nothing is assigned; the error callback runs. reject() reports the reason first.
void fail(Env& env, RequestNode& request, const QString& reason);
void reject(Env& env, RequestNode& request, const QString& reason);

} // namespace Replies
} // namespace zun
