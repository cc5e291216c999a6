// The `sys` functions on the local file system. They act on whatever path a script gives; a relative one starts at the
// storage folder.
#include "Globals.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "io/ZunStream.h"
#include "io/transfer/Web.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

namespace zun {

namespace {

QFileInfo infoOf(const QString& path)
{
    return QFileInfo(Files::nativePath(path));
}

bool namesFolder(const QString& path)
{
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

// Whatever the reason for a failure, the script is told `message`.
Value attempt(SysCall& call, const QString& message, const std::function<void()>& action)
{
    try {
        action();
        return VoidNode::self;
    } catch (const Error&) {
        return call.error(message);
    }
}

// Folders and paths

std::optional<QString> folderOfKind(const QString& kind)
{
    static constexpr std::pair<QStringView, QString (*)()> FOLDERS[] = {
        {u"application", QCoreApplication::applicationDirPath},
        {u"appStorage", Files::storageFolder},
        {u"desktop", [] { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation); }},
        {u"documents", [] { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }},
        {u"user", QDir::homePath},
    };
    for (const auto& [name, folder] : FOLDERS) {
        if (kind == name)
            return folder();
    }
    return std::nullopt;
}

Value getDirPath(SysCall& call)
{
    const auto folder = folderOfKind(call[0]->getName());
    if (!folder) {
        call.error("invalid dir kind: ", call[0].get());
        return NullNode::self;
    }
    const QFileInfo info(*folder);
    const QString path = info.exists() ? info.canonicalFilePath() : *folder;
    return make<StrNode>(call.flag(1) ? QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) : path);
}

Value createPath(SysCall& call)
{
    const QString path = call.text(0);
    if (path.isEmpty())
        return call.error("path is empty");
    const QString target = namesFolder(path) && path.size() > 1 ? path.chopped(1) : path;
    if (infoOf(target).exists())
        return VoidNode::self;
    return attempt(call, "can't create path: " + path,
                   [&] { namesFolder(path) ? Files::createFolder(target) : Files::write(target, {}); });
}

Value deletePath(SysCall& call)
{
    return attempt(call, "can't delete path: " + call.text(0), [&] { Files::remove(call.text(0)); });
}

Value renamePath(SysCall& call)
{
    const QString oldPath = call.text(0);
    const QString newPath = call.text(1);
    return attempt(call, "can't rename path: " + oldPath + " to: " + newPath, [&] { Files::move(oldPath, newPath); });
}

Value pathExists(SysCall& call)
{
    return AbsNode::asTrueFalse(infoOf(call.text(0)).exists());
}

// Unlike sys.pathParts, this cuts the name at its first dot.
void putFileParts(MapNode& props, const QString& path)
{
    const QString name = IOUtil::getFileName(path);
    const qsizetype dot = name.indexOf(u'.');
    props.putNamed(Globals::DIR, make<StrNode>(path.chopped(name.size())));
    props.putNamed(Globals::NAME, make<StrNode>(name.left(dot)));
    if (dot >= 0)
        props.putNamed(Globals::EXT, make<StrNode>(name.sliced(dot + 1)));
}

Value pathProps(SysCall& call)
{
    const QString path = call.text(0);
    const Ref<MapNode> props =
        call.has(1) ? &call.map(1) : make<MapNode>(MapTypeNode::create({}, TypeNode::symbolType, TypeNode::vagueType));
    const QFileInfo info = infoOf(path);
    if (!info.exists())
        return call.error((path.isEmpty() ? "empty path: " : "path doesn't exist: ") + path);

    props->putNamed(Globals::TYPE, SymNode::define(info.isDir() ? Globals::DIR : Globals::FILE));
    props->putNamed(Globals::READABLE, NullNode::self);
    props->putNamed(Globals::WRITEABLE, NullNode::self);
    props->putNamed(Globals::MODIFIED, make<DateNode>(static_cast<double>(info.lastModified().toMSecsSinceEpoch())));
    props->putNamed(Globals::LENGTH, IntNode::create(static_cast<double>(info.size())));
    if (info.isDir())
        props->putNamed(Globals::DIR, make<StrNode>(namesFolder(path) ? path : path + u'/'));
    else
        putFileParts(*props, path);
    return props;
}

Value listDir(SysCall& call)
{
    auto names = make<VectorNode>(NodeList(), VectorTypeNode::strVecType());
    const QFileInfo info = infoOf(call.text(0));
    if (!info.isDir()) {
        call.error("no such directory: " + call.text(0));
        return names;
    }
    constexpr auto EVERYTHING = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(info.filePath()).entryList(EVERYTHING, QDir::Name))
        names->add(make<StrNode>(name));
    return names;
}

Value createTempFile(SysCall& call)
{
    QTemporaryFile file(QDir::temp().absoluteFilePath("zunari-XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        call.abandon("can't create path: " + file.fileTemplate());
    return make<StrNode>(file.fileName());
}

// Copying

// A copy that ends after its call has returned.
struct UrlCopy {
    Env& env;
    Location location;
    QString target;
    QString failureText;
    std::optional<Callback> callback;

    void start(const QString& source) const;

    // Stores the file, and tells the script how that went.
    void finish(const std::function<void()>& store) const;
};

void UrlCopy::start(const QString& source) const
{
    // Such addresses come from sys.getDirPath and from the camera, whose file is gone after its callback. So the bytes
    // are taken now, and only the outcome waits.
    if (const QUrl url(source); url.isLocalFile()) {
        std::function<void()> outcome = [] {};
        try {
            Files::copy(url.toLocalFile(), target);
        } catch (const Error& failure) {
            outcome = [failure] { throw failure; };
        }
        QTimer::singleShot(0, [*this, outcome] { env.catchAll(location, [&] { finish(outcome); }); });
        return;
    }
    Web::send(env, location, {.url = source}, [*this](const Web::Response& response) {
        finish([&] { response.failure ? throw Error(*response.failure) : Files::write(target, response.body); });
    });
}

void UrlCopy::finish(const std::function<void()>& store) const
{
    Value outcome = make<StrNode>(target);
    try {
        store();
    } catch (const Error& failure) {
        if (!callback)
            env.error(location, failureText);
        outcome = ZunException::createClassObj(env, location, failure.getMessage());
    }
    if (callback)
        (*callback)(env, {outcome});
}

Value copyFile(SysCall& call)
{
    const QString source = call.text(0);
    const QString target = call.text(1);
    const QString failureText = "can't copy file: " + source + " to: " + target;
    if (!call.flag(2))
        return attempt(call, failureText, [&] { Files::copy(source, target); });
    UrlCopy{call.env(), call.location(), target, failureText, call.callback(3)}.start(source);
    return VoidNode::self;
}

// Contents

Value open(SysCall& call)
{
    const QString path = call.text(0);
    const QString letters = call.text(1);
    ZunStream::Mode mode = 0;
    if (letters.contains(u'r'))
        mode |= ZunStream::IN_MODE;
    if (letters.contains(u'w'))
        mode |= ZunStream::OUT_MODE;
    else if (letters.contains(u'a'))
        mode |= ZunStream::OUT_MODE | ZunStream::APPEND_MODE;
    if (mode == 0) {
        call.error("invalid open mode '" + letters + "' for file: " + path);
        return NullNode::self;
    }
    return ZunStream::openFile(call.env(), call.location(), path, mode, call.optionalText(2).value_or(QString()));
}

QByteArray bytesOfFile(SysCall& call)
{
    try {
        return Files::read(call.text(0));
    } catch (const Error& failure) {
        call.abandon(failure.getMessage());
    }
}

Value readbin(SysCall& call)
{
    return make<HostValue<QByteArray>>("ByteArray", bytesOfFile(call));
}

Value fileAsHex(SysCall& call)
{
    return make<StrNode>(QString::fromLatin1(bytesOfFile(call).toHex().toUpper()));
}

// The language gives these two no archive to make or read: each reports, in these exact words, that it is not
// available, and `unzip` then answers as if it had found nothing. Scripts rely on the wording and on the results.

Value zip(SysCall& call)
{
    return call.error(call.count() < 3 ? "expects at least 3 arguments" : "Zipper.zip() not implemented yet!");
}

Value unzip(SysCall& call)
{
    call.error("Zipper.unzip() not implemented yet!");
    return call.has(1) ? Value(NullNode::self) : make<VectorNode>(NodeList(), VectorTypeNode::strVecType());
}

} // namespace

void addFileFunctions(PseudoClass& table)
{
    using enum TypeKind;
    TypeNode* strings = VectorTypeNode::strVecType();
    table.addFuns({
        {"getDirPath", String, {{"kind", Symbol}, {"asUrl", Boolean, false}}, getDirPath},
        {"createPath", Void, {{"path", String}}, createPath},
        {"deletePath", Void, {{"path", String}}, deletePath},
        {"renamePath", Void, {{"oldPath", String}, {"newPath", String}}, renamePath},
        {"pathExists", Boolean, {{"path", String}}, pathExists},
        {"pathProps", Map, {{"path", String}, {"props", Map, nullptr}}, pathProps},
        {"listDir", strings, {{"path", String}}, listDir},
        {"copyFile",
         Void,
         {{"srcFile", String}, {"dstFile", String}, {"urlSrc", Boolean, false}, {"callback", Symbol, nullptr}},
         copyFile},
        {"createTempFile",
         String,
         {{"prefix", String}, {"suffix", String}, {"dir", String, nullptr}, {"delOnExit", Boolean, false}},
         createTempFile},
        {"open", Stream, {{"file", String}, {"mode", String}, {"encoding", String, nullptr}}, open},
        {"readbin", Native, {{"file", String}}, readbin},
        {"fileAsHex", String, {{"file", String}}, fileAsHex},
        {"zip", Void, SysFun::VAR_ARGS, zip},
        {"unzip", strings, {{"zipFilePath", String}, {"toDirPath", String, nullptr}}, unzip},
    });
}

} // namespace zun
