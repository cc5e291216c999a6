// The parent of the core's sockets and HTTP clients. Scripts can hold a stream until the process ends, but network
// objects must go while the application still stands, since it takes the TLS back-end and the event loop with it.
#pragma once

#include <QCoreApplication>

namespace zun {

inline QObject& networkOwner()
{
    static QObject* owner = nullptr;
    if (!owner) {
        owner = new QObject;
        qAddPostRoutine([] { delete std::exchange(owner, nullptr); });
    }
    return *owner;
}

} // namespace zun
