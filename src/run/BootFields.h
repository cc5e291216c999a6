// Where an online boot goes and what it runs, split from the texts that the user typed.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zun {

struct BootFields {
    enum class Transport { Http, Https, Socket };

    // Connect and Close come from the raw socket only. Data comes before each run of the response loop.
    enum class Event { Connect, Close, Data, Error };

    static constexpr int DEFAULT_PORT = 8080;

    // "Partition:Script" and "host:port". A scheme stays in the host. A text that cannot be split raises an Error.
    BootFields(const QString& partitionAndScript, const QString& hostAndPort, Transport transport = Transport::Http);

    // For the raw socket. An empty text means no proxy.
    void setProxy(const QString& hostAndPort, const QString& user = {}, const QString& password = {});

    QString partition;
    QString script;
    QString serverHost;
    int serverPort = DEFAULT_PORT;
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
    Transport transport;

    // Only an Error event has a text. The callback may reset the session.
    std::function<void(Event, const QString& text)> callback;
};

} // namespace zun
