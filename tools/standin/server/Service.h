// What the stand-in server answers, whichever transport asks: the hello, partitions, files and remote calls.
// Everything that a test may want to set or look at is a plain member.
#pragma once

#include "standin/server/Reply.h"
#include "standin/server/Request.h"

#include <functional>

namespace zun::standin {

// An archive of all that the folder holds, with entries named by their paths below it.
QByteArray zipFolder(const QString& folder);

class Service {
public:
    static constexpr qint64 FILE_TIMESTAMP = 1'700'000'000'000;

    // The session id is 0 until the hello has given one.
    Wire answer(const Request& request, int& sid);

    // Makes the files of the folder available for download, by their paths below it.
    void addFiles(const QString& folder);

    QHash<QString, QByteArray> partitions; // zip archives by name
    QHash<QString, QByteArray> files;      // by remote path; uploads arrive here
    QHash<QString, std::function<Reply(const Request&)>> methods;
    std::function<Reply(const Request&)> otherMethods; // without it, they are refused

    // Asked first for every message; it answers nothing to leave the message to the service.
    std::function<std::optional<Reply>(const Request&)> intercept;

    int nextSid = 12;
    int minZip = 1024; // from this size on, files and the bodies of results travel compressed

    QList<Request> requests; // all that came, in order
    bool keepsRequests = true;

private:
    Reply replyTo(const Request& request, int sid);
    Reply call(const Request& request);
    Reply partition(const Request& request);
    Reply download(const Request& request);
    Reply store(const Request& request);
};

} // namespace zun::standin
