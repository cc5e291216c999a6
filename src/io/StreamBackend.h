// What a stream reads from and writes to: a text buffer, a text area, a file or the channel to a server.
//
// A back-end is counted, because script code that it calls may close or reopen the very stream that holds it.
#pragma once

#include "misc/Ref.h"

#include <QByteArray>
#include <QString>

#include <algorithm>

namespace zun {

class Env;

class StreamBackend : public Counted {
public:
    // The next UTF-16 unit; -1 at the end of the input, and when it cannot be read.
    virtual int readChar() = 0;

    // These raise an Error when they fail.
    virtual void skip(qint64 count) = 0;
    virtual void print(const QString& text) = 0;
    virtual void printBin(const QByteArray& bytes) = 0;
    virtual void flush() {}

    // With `sysDisconnect` a channel first asks its server to end the session.
    virtual void close(Env&, bool /*sysDisconnect*/) {}

    // True only for a raw socket that is not connected.
    virtual bool isClosedSocket() const { return false; }

protected:
    // A read position may pass the end, since more can be written there, but never the start.
    static qint64 movedBy(qint64 position, qint64 count)
    {
        constexpr qint64 FARTHEST = qint64(1) << 53;
        return position + std::clamp(count, -position, FARTHEST - position);
    }
};

} // namespace zun
