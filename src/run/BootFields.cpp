#include "run/BootFields.h"

#include "misc/Errors.h"
#include "misc/Numbers.h"
#include "run/Util.h"

namespace zun {

namespace {

// At the last colon, which must be neither the first character nor the last.
std::optional<std::pair<QString, QString>> splitAtColon(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0 || colon == text.size() - 1)
        return std::nullopt;
    return std::pair(text.first(colon), text.sliced(colon + 1));
}

int portIn(const QString& text, const QString& whose)
{
    if (const std::optional port = readInteger(text))
        return toInt32(*port);
    throw Error(whose + " port must be integer: " + text);
}

} // namespace

BootFields::BootFields(const QString& partitionAndScript, const QString& hostAndPort, Transport transport)
    : serverHost(Util::trimStr(hostAndPort)), transport(transport)
{
    const QString target = Util::trimStr(partitionAndScript);
    const std::optional names = splitAtColon(target);
    if (!names)
        throw Error("invalid 'Partition:Script' specification: " + target);
    std::tie(partition, script) = *names;

    if (const std::optional address = splitAtColon(serverHost)) {
        serverHost = address->first;
        serverPort = portIn(address->second, "Server");
    }
}

void BootFields::setProxy(const QString& hostAndPort, const QString& user, const QString& password)
{
    if (const QString text = Util::trimStr(hostAndPort); !text.isEmpty()) {
        const std::optional address = splitAtColon(text);
        if (!address)
            throw Error("invalid 'Proxy Host:Port' specification: " + text);
        proxyHost = address->first;
        proxyPort = portIn(address->second, "Proxy");
    }
    proxyUser = Util::trimStr(user);
    proxyPassword = Util::trimStr(password);
    if (proxyUser.isEmpty() && !proxyPassword.isEmpty())
        throw Error("proxy password specified without username");
}

} // namespace zun
