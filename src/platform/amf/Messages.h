// The standard messages of AMF remoting, under the class aliases by which every server knows them.
#pragma once

#include "platform/amf/Value.h"

#include <optional>

namespace zun::amf {

class Reader;

inline const QString REMOTING_MESSAGE = QStringLiteral("flex.messaging.messages.RemotingMessage");
inline const QString COMMAND_MESSAGE = QStringLiteral("flex.messaging.messages.CommandMessage");
inline const QString ACKNOWLEDGE_MESSAGE = QStringLiteral("flex.messaging.messages.AcknowledgeMessage");
inline const QString ERROR_MESSAGE = QStringLiteral("flex.messaging.messages.ErrorMessage");

// The message header by which the server knows the client once it has answered the ping.
inline const QString CLIENT_ID_HEADER = QStringLiteral("DSId");

// The operations of a command message.
enum Command { PING = 5, DISCONNECT = 12 };

QString newId();

// A message with its own members, then those that all messages share, with a new message id.
Value makeMessage(const QString& className, std::vector<Member> members, const QString& destination,
                  const Value& clientId, Object headers, const Value& body);

// Reads an externalizable class of the standard: a collection wrapper gives what it wraps, and the short form of a
// message gives the message in full. Nothing, with nothing read, for any other class.
std::optional<Value> readStandardExternal(Reader& reader, const QString& className);

} // namespace zun::amf
