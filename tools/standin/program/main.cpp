// zunari-standin: serves folders as partitions on loopback, so that an application can be tried without its server.

#include "standin/server/Server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstdio>

namespace zun::standin {
namespace {

std::pair<QString, QString> splitPair(const QString& text)
{
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0)
        throw std::runtime_error("NAME=VALUE expected: " + text.toStdString());
    return {text.first(equals), text.sliced(equals + 1)};
}

// A call on an object leaves the object as it was.
Reply result(const Request& call, const QString& value)
{
    return Reply::ok(value, call.receiver.startsWith("[@") ? call.receiver : QString());
}

void addMethods(Server& server, const QStringList& answers)
{
    server.methods["echo"] = [](const Request& call) { return result(call, call.arguments.value(0, "null")); };
    for (const QString& answer : answers) {
        const auto [method, literal] = splitPair(answer);
        server.methods[method] = std::bind(result, std::placeholders::_1, literal);
    }
}

// The server waits for the handler, so calls are carried out in the order in which they came.
Reply askHandler(const QString& program, const Request& call)
{
    QProcess handler;
    handler.start(program, QStringList(call.method) + call.arguments, QIODevice::ReadOnly);
    if (!handler.waitForFinished() || handler.exitStatus() != QProcess::NormalExit)
        return Reply::error("the handler failed: " + handler.errorString());
    if (handler.exitCode() != 0)
        return Reply::error(QString::fromUtf8(handler.readAllStandardError()).trimmed());
    return result(call, QString::fromUtf8(handler.readAllStandardOutput()).trimmed());
}

// A folder is packed anew for each request, so an edited script needs no restart of the server.
void addPartitions(Server& server, const QStringList& partitions)
{
    QHash<QString, QString> folders;
    for (const QString& partition : partitions) {
        const auto [name, folder] = splitPair(partition);
        if (!QDir(folder).exists())
            throw std::runtime_error("no such folder: " + folder.toStdString());
        folders.insert(name, folder);
    }
    server.intercept = [folders](const Request& request) -> std::optional<Reply> {
        if (request["cmd"] == u"partition" && folders.contains(request["name"]))
            return Reply::file(zipFolder(folders[request["name"]]));
        return std::nullopt;
    };
}

int serve()
{
    const QCommandLineOption port("port", "Listen on <port>; 0 takes any free one.", "port", "8080");
    const QCommandLineOption files("files", "Offer the files of <folder> for download.", "folder");
    const QCommandLineOption answer("answer", "Answer each call of a remote method with a literal.", "method=literal");
    const QCommandLineOption handler("handler",
                                     "Run <program> for each other remote call, with the method's name and its "
                                     "arguments as literals. Its output is the result; if it fails, its error "
                                     "output is the reason for refusing the call.",
                                     "program");
    QCommandLineParser line;
    line.setApplicationDescription("A stand-in for the Zunari server, on loopback. Uploads are kept in memory.\n"
                                   "The remote method \"echo\" returns its first argument.");
    line.addHelpOption();
    line.addOptions({port, files, answer, handler});
    line.addPositionalArgument("name=folder", "Serve the folder as the partition of that name.", "name=folder...");
    line.process(QCoreApplication::arguments());

    Server server(line.value(port).toUShort());
    server.keepsRequests = false;
    for (const QString& folder : line.values(files))
        server.addFiles(folder);
    addMethods(server, line.values(answer));
    if (line.isSet(handler))
        server.otherMethods = std::bind_front(askHandler, line.value(handler));
    addPartitions(server, line.positionalArguments());

    std::printf("Listening on %s\n", qPrintable(server.address()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace
} // namespace zun::standin

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    try {
        return zun::standin::serve();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "zunari-standin: %s\n", error.what());
        return 1;
    }
}
