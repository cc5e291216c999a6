// A way to the server, as a stream's back-end. What is printed goes out; what comes in is held as whole messages for
// the response loop, so to a script that reads the stream there is no input.
#pragma once

#include "io/IOUtil.h"
#include "io/StreamBackend.h"

#include <chrono>
#include <functional>
#include <optional>

namespace zun {

class Transport : public StreamBackend {
public:
    // None of these may throw. Each may abort the transport and drop the last reference to it.
    struct Events {
        std::function<void()> opened; // the hello may be written
        std::function<void()> received;
        std::function<void()> closed;
        std::function<void(const QString& text)> failed;
    };

    virtual void open() = 0;

    // Drops the connection without a word. No event follows, and a write raises an Error.
    virtual void abort() = 0;

    // For a program that is about to quit: `done` runs once what was written has left, or when the time is up.
    virtual void whenSent(std::chrono::milliseconds limit, std::function<void()> done) = 0;

    // The next reply's element; nothing until one has arrived whole. Raises an Error for data that is no message.
    virtual std::optional<QString> takeElement() = 0;

    // The bytes that the element just taken announced; nothing until they have arrived. A transport that delivers the
    // part in one piece gives it whatever its size.
    virtual std::optional<QByteArray> takeBinaryPart(qint64 size) = 0;
    virtual void skipBinaryPart(qint64 size) = 0;

    // Whether bytes are left that are no whole message.
    virtual bool hasLeftovers() = 0;

    int readChar() final { return -1; }
    void skip(qint64) final {}

protected:
    explicit Transport(Events events) : m_events(std::move(events)) {}

    template <class... Args>
    void notify(std::function<void(Args...)> Events::*event, std::type_identity_t<Args>... args)
    {
        const Ref<Transport> alive(this);
        (m_events.*event)(args...);
    }

    // Once the boot is over nobody shows the event, and the log is all that tells of a lost call.
    void fail(const QString& text)
    {
        IOUtil::logErr("ERROR: " + text);
        notify(&Events::failed, text);
    }

private:
    Events m_events;
};

} // namespace zun
