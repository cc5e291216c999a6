// The `sys` functions on the local file system. They act on whatever path a script gives; a relative one starts at the
// storage folder.
#include "Globals.h"
#include "io/Files.h"
#include "io/Paths.h"
#include "io/ZunStream.h"
#include "io/transfer/Web.h"
#include "platform/archive/Zip.h"
#include "run/obj/ClassObj.h"
#include "run/sys/SysFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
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

constexpr auto EVERY_ENTRY = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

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
    for (const QString& name : QDir(info.filePath()).entryList(EVERY_ENTRY, QDir::Name))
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

// Archives

// A name under which an entry lands inside the folder that it is unpacked into, wherever that is: a relative path
// without a ".." part or a drive, backslashes taken as separators, as other tools take them.
bool staysInside(const QString& name)
{
    const QString path = IOUtil::unixPath(name);
    if (path.isEmpty() || path.startsWith(u'/') || (path.size() > 1 && path[1] == u':'))
        return false;
    return !QStringView(path).split(u'/').contains(u"..");
}

// The entry's path in the folder, joined as it is written: blanks around the name are part of it.
QString pathInside(const QString& folder, const QString& name)
{
    return (folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/') + IOUtil::unixPath(name);
}

// The file or the folder at the path, the folder with all that it holds, under this name; what a folder named "" holds
// takes names of its own. A folder that holds itself through a link is refused.
void addEntries(std::vector<archive::ZipEntry>& entries, const QString& path, const QString& name, QStringList& within)
{
    const QFileInfo info = infoOf(path);
    if (!info.isDir()) {
        entries.push_back({name, Files::read(path)});
        return;
    }
    const QString folder = info.canonicalFilePath();
    if (within.contains(folder))
        throw Error("a folder holds itself: " + path);
    within.append(folder);
    const QString prefix = name.isEmpty() ? name : name + u'/';
    if (!name.isEmpty())
        entries.push_back({prefix, {}});
    for (const QString& inner : QDir(info.filePath()).entryList(EVERY_ENTRY, QDir::Name))
        addEntries(entries, path + u'/' + inner, prefix + inner, within);
    within.removeLast();
}

// The compression level, from 0 (stored) to 9, is the one option. Tells whether the options were sound.
bool readOptions(SysCall& call, const MapNode* options, std::optional<int>& level)
{
    for (const TreeMap::Entry& option : options ? options->getMap().entries() : std::vector<TreeMap::Entry>()) {
        const auto* number = option.value->as<NumberNode>();
        const double value = number ? number->getValue() : -1;
        if (!option.key->as<SymNode>() || option.key->getName() != u"level" || value != std::trunc(value) || value < 0
            || value > 9) {
            call.error("invalid zip option: ", option.key.get());
            return false;
        }
        level = int(value);
    }
    return true;
}

// An entry's name for the file as the script names it: its path from the base folder, or its own name without one.
// "." is the base folder itself, whose files and folders take their own names.
QString entryName(QString file, bool fromBase)
{
    file = IOUtil::unixPath(file);
    while (file.size() > 1 && file.endsWith(u'/'))
        file.chop(1);
    if (!fromBase)
        file = IOUtil::getFileName(file);
    while (file.startsWith(u"./"))
        file.remove(0, 2);
    return file == u"." ? QString() : file;
}

// Writes an archive of the files and folders named. It is written in one step, once every file has been read.
Value zip(SysCall& call)
{
    if (call.count() < 3)
        return call.error("expects at least 3 arguments");
    const QString target = call.text(0);
    const std::optional<QString> base = call.optionalText(1);
    const MapNode* options = call[2]->as<MapNode>();
    std::optional<int> level;
    if (!readOptions(call, options, level))
        return VoidNode::self;
    std::vector<archive::ZipEntry> entries;
    for (int position = options ? 3 : 2; position < call.count(); ++position) {
        const QString file = call.text(position);
        const QString name = entryName(file, base.has_value());
        try {
            if (!name.isEmpty() && !staysInside(name))
                throw Error("not a path inside the archive: " + file);
            QStringList within;
            addEntries(entries, base ? pathInside(*base, file) : file, name, within);
        } catch (const Error&) {
            return call.error("can't zip file: " + file);
        }
    }
    QByteArray archive;
    try {
        archive = archive::writeZip(entries, level); // which refuses two entries of one name
        Files::write(target, archive);
    } catch (const std::exception&) {
        return call.error("can't write zip file: " + target);
    }
    return VoidNode::self;
}

// Whether an entry would be written where another is to make a folder, or the other way round.
bool clashes(const std::vector<archive::ZipEntry>& entries)
{
    QSet<QString> files;
    QSet<QString> folders;
    for (const archive::ZipEntry& entry : entries) {
        const QString path = IOUtil::unixPath(entry.name);
        if (!path.endsWith(u'/'))
            files.insert(path);
        for (qsizetype slash = path.indexOf(u'/'); slash >= 0; slash = path.indexOf(u'/', slash + 1))
            folders.insert(path.left(slash));
    }
    return std::ranges::any_of(folders, [&](const QString& folder) { return files.contains(folder); });
}

// Without a folder, the names of the archive's entries; with one, the entries unpacked into it, which gives null. An
// archive with an entry that would land outside the folder, or a file where a folder is to be, is not unpacked at all.
Value unzip(SysCall& call)
{
    const QString source = call.text(0);
    const std::optional<QString> folder = call.optionalText(1);
    auto names = make<VectorNode>(NodeList(), VectorTypeNode::strVecType());
    const Value result = folder ? Value(NullNode::self) : Value(names);
    std::vector<archive::ZipEntry> entries;
    try {
        const QByteArray bytes = Files::read(source);
        if (!folder) {
            for (const QString& name : archive::zipEntryNames(bytes))
                names->add(make<StrNode>(name));
            return names;
        }
        entries = archive::readZip(bytes);
    } catch (const std::exception&) {
        call.error("can't unzip file: " + source);
        return result;
    }
    if (const auto outside = std::ranges::find_if_not(entries, staysInside, &archive::ZipEntry::name);
        outside != entries.end()) {
        call.error("unsafe entry in zip file: " + outside->name);
        return result;
    }
    const QString failure = "can't unzip file: " + source + " to: " + *folder;
    if (clashes(entries)) {
        call.error(failure);
        return result;
    }
    attempt(call, failure, [&] {
        for (const archive::ZipEntry& entry : entries) {
            const QString path = pathInside(*folder, entry.name);
            if (path.endsWith(u'/'))
                Files::createFolder(path.chopped(1));
            else
                Files::write(path, entry.bytes);
        }
    });
    return result;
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
