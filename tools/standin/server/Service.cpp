#include "standin/server/Service.h"

#include "platform/archive/Zip.h"

#include <QDirIterator>

namespace zun::standin {

namespace {

std::vector<archive::ZipEntry> filesIn(const QString& folder)
{
    std::vector<archive::ZipEntry> entries;
    for (QDirIterator walk(folder, QDir::Files, QDirIterator::Subdirectories); walk.hasNext();) {
        QFile file(walk.next());
        if (file.open(QIODevice::ReadOnly))
            entries.push_back({QDir(folder).relativeFilePath(walk.fileInfo().absoluteFilePath()), file.readAll()});
    }
    std::ranges::sort(entries, {}, &archive::ZipEntry::name);
    return entries;
}

} // namespace

QByteArray zipFolder(const QString& folder)
{
    return archive::writeZip(filesIn(folder));
}

void Service::addFiles(const QString& folder)
{
    for (const auto& [path, bytes] : filesIn(folder))
        files.insert(path, bytes);
}

Wire Service::answer(const Request& request, int& sid)
{
    if (keepsRequests)
        requests << request;
    if (request.isHello())
        sid = nextSid++;
    const std::optional<Reply> intercepted = intercept ? intercept(request) : std::nullopt;
    return (intercepted ? *intercepted : replyTo(request, sid)).toWire(sid, request["rid"]);
}

Reply Service::replyTo(const Request& request, int sid)
{
    static const QHash<QString, Reply (Service::*)(const Request&)> commands{
        {"partition", &Service::partition},
        {"download", &Service::download},
        {"upload", &Service::store},
        {"saveImage", &Service::store},
    };
    if (request.isHello())
        return Reply::ok().with("minZip", minZip).with("client", quoted("127.0.0.1"));
    if (sid == 0 || request["sid"].toInt() != sid)
        return Reply::error("invalid session id: " + request["sid"]);
    if (request["kind"] == u"app")
        return call(request);
    if (request["cmd"] == u"exit")
        return Reply::none();
    const auto command = commands.value(request["cmd"]);
    return command ? (this->*command)(request) : Reply::error("unknown command: " + request["cmd"]);
}

Reply Service::call(const Request& request)
{
    const auto method = methods.value(request.method, otherMethods);
    if (!method)
        return Reply::error("no such remote method: " + request.method);
    const Reply reply = method(request);
    const bool succeeded = reply.properties == Reply::ok().properties;
    return succeeded && reply.body.size() >= minZip ? reply.compressed() : reply;
}

Reply Service::partition(const Request& request)
{
    const QString name = request["name"];
    return partitions.contains(name) ? Reply::file(partitions[name]) : Reply::error("no such partition: " + name);
}

Reply Service::download(const Request& request)
{
    const QString path = request["path"];
    if (!files.contains(path))
        return Reply::error("no such file: " + path);
    const Reply reply = Reply::file(files[path]).with("timestamp", FILE_TIMESTAMP);
    return request["zip"] != u"false" && reply.binary.size() >= minZip ? reply.compressed() : reply;
}

Reply Service::store(const Request& request)
{
    if (request.data.size() != request["size"].toLongLong())
        return Reply::error("the data does not have the announced size");
    files.insert(request["path"], request.data);
    return Reply::ok();
}

} // namespace zun::standin
