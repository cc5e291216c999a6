#include "io/Files.h"

#include "run/sys/SysDefs.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <filesystem>

namespace zun::Files {
namespace {

namespace fs = std::filesystem;

fs::path systemPath(const QString& path)
{
    return QFile::encodeName(nativePath(path)).toStdString();
}

// A device or a pipe may never end when it is read whole, and must not be replaced by a file.
void refuseIrregular(const char* verb, const QString& path)
{
    if (const QFileInfo info(nativePath(path)); info.exists() && !info.isFile())
        throw failure(verb, path, "it is no regular file");
}

void openForReading(QFile& file, const QString& path)
{
    refuseIrregular("read", path);
    file.setFileName(nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw failure("read", path, file.errorString());
}

void replace(const QString& path, const std::function<void(QIODevice&)>& fill)
{
    refuseIrregular("write", path);
    ensureFileDir(path);
    QSaveFile file(nativePath(path));
    if (!file.open(QIODevice::WriteOnly))
        throw failure("write", path, file.errorString());
    fill(file);
    if (!file.commit())
        throw failure("write", path, file.errorString());
}

// A place beside a path, and so on its file system. What stands there in the end is deleted.
class Siding {
public:
    explicit Siding(const fs::path& beside)
        : m_folder(QFileInfo(QDir::cleanPath(QFile::decodeName(beside.c_str()))).dir().filePath(".moving-XXXXXX"))
    {}

    // Empty when there is no such place, which makes whatever is done with it fail.
    fs::path path() const { return m_folder.isValid() ? systemPath(m_folder.filePath("item")) : fs::path(); }

    void keep() { m_folder.setAutoRemove(false); }

private:
    QTemporaryDir m_folder;
};

// The system replaces only a file by a file, and an empty folder by a folder.
bool isInTheWay(std::error_code error)
{
    using enum std::errc;
    return error == is_a_directory || error == not_a_directory || error == directory_not_empty || error == file_exists;
}

// Sets the target aside until the source has taken its place.
std::error_code displace(const fs::path& from, const fs::path& to)
{
    Siding old(to);
    std::error_code error;
    fs::rename(to, old.path(), error);
    if (error)
        return error;
    fs::rename(from, to, error);
    if (error && std::rename(old.path().c_str(), to.c_str()) != 0)
        old.keep();
    return error;
}

// To another file system. Nothing is touched until the copy is whole.
std::error_code moveAcross(const fs::path& from, const fs::path& to)
{
    const Siding copy(to);
    std::error_code error;
    fs::copy(from, copy.path(), fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (!error)
        fs::rename(copy.path(), to, error);
    if (isInTheWay(error))
        error = displace(copy.path(), to);
    if (!error)
        fs::remove_all(from, error);
    return error;
}

} // namespace

QString nativePath(const QString& path)
{
    // The system would cut the path at a NUL, and so take it for another.
    if (path.isEmpty() || path.contains(QChar::Null))
        return {};
    return path.startsWith(u'/') ? path : storageFolder() + u'/' + path;
}

QString storageFolder()
{
    return SysDefs::airRootAttr().getValue()->toString();
}

Error failure(const char* verb, const QString& path, const QString& reason)
{
    return Error(QString("can't %1 file: %2 (%3)").arg(QLatin1String(verb), path, reason));
}

QByteArray read(const QString& path)
{
    QFile file;
    openForReading(file, path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFile::NoError)
        throw failure("read", path, file.errorString());
    return bytes;
}

void write(const QString& path, const QByteArray& bytes)
{
    replace(path, [&](QIODevice& file) { file.write(bytes); });
}

void copy(const QString& source, const QString& target)
{
    std::error_code ignored;
    if (fs::equivalent(systemPath(source), systemPath(target), ignored))
        throw failure("copy", source, "the target is the same file");

    QFile input;
    openForReading(input, source);
    replace(target, [&](QIODevice& output) {
        constexpr qint64 BLOCK_SIZE = 1 << 16;
        for (QByteArray block; !(block = input.read(BLOCK_SIZE)).isEmpty();)
            output.write(block);
        if (input.error() != QFile::NoError)
            throw failure("read", source, input.errorString());
    });
}

void createFolder(const QString& path)
{
    if (!QDir().mkpath(nativePath(path)))
        throw failure("write", path, "the folder can't be made");
}

void move(const QString& source, const QString& target)
{
    const fs::path from = systemPath(source);
    const fs::path to = systemPath(target);
    std::error_code error;
    if (fs::exists(fs::symlink_status(from, error))) {
        ensureFileDir(target);
        fs::rename(from, to, error);
        if (error == std::errc::cross_device_link)
            error = moveAcross(from, to);
        else if (isInTheWay(error))
            error = displace(from, to);
    }
    if (error)
        throw failure("move", source, QString::fromStdString(error.message()));
}

// A failure shows when the file itself is made.
void ensureFileDir(const QString& path)
{
    if (const QString file = nativePath(path); !file.isEmpty())
        QDir().mkpath(QFileInfo(QDir::cleanPath(file)).path());
}

void remove(const QString& path)
{
    if (std::remove(systemPath(path).c_str()) != 0)
        throw failure("delete", path, qt_error_string());
}

} // namespace zun::Files
