#include "io/PartitionRegistry.h"

#include "io/Files.h"
#include "io/Paths.h"
#include "platform/archive/Zip.h"

#include <QDir>

namespace zun {
namespace {

struct Registry {
    QHash<QString, PartStatus> partsStatus;
    QHash<QString, QByteArray> filesInParts;
    QHash<QString, QStringList> partsFiles;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

PartStatus PartitionRegistry::getPartStatus(const QString& name)
{
    return registry().partsStatus.value(name, PartStatus::Absent);
}

void PartitionRegistry::setPartStatus(const QString& name, PartStatus status)
{
    registry().partsStatus.insert(name, status);
}

void PartitionRegistry::consumePartition(const QString& name, const QByteArray& archive)
{
    QStringList paths;
    for (archive::ZipEntry& entry : archive::readZip(archive)) {
        addPartFile(entry.name, std::move(entry.bytes));
        paths.append(entry.name);
    }
    registry().partsFiles.insert(name, paths);
    setPartStatus(name, PartStatus::Loaded);
}

void PartitionRegistry::clearPartition(const QString& name)
{
    for (const QString& path : registry().partsFiles.value(name, {name}))
        removePartFile(path);
    registry().partsFiles.remove(name);
}

void PartitionRegistry::addPartFile(const QString& path, QByteArray bytes)
{
    registry().filesInParts[path] = std::move(bytes);
}

void PartitionRegistry::removePartFile(const QString& path)
{
    registry().filesInParts.remove(path);
}

bool PartitionRegistry::hasPartFile(const QString& path)
{
    return registry().filesInParts.contains(path);
}

std::optional<QByteArray> PartitionRegistry::getPartFile(const QString& path)
{
    if (hasPartFile(path))
        return registry().filesInParts.value(path);
    if (const auto file = storagePath(path); file && QFileInfo(*file).isFile())
        return Files::read(*file);
    return std::nullopt;
}

void PartitionRegistry::extractPartFile(const QString& path)
{
    const auto bytes = getPartFile(path);
    if (!bytes)
        return;
    const QString target = storagePathForWriting(path);
    if (path.endsWith(u'/'))
        Files::createFolder(target);
    else
        Files::write(target, *bytes);
}

std::optional<QString> PartitionRegistry::storagePath(const QString& path)
{
    const QString folder = Files::storageFolder();
    QString file = QDir::cleanPath(IOUtil::pathConc(folder, path));
    if (path.contains(QChar::Null) || !file.startsWith(IOUtil::pathConc(folder, "/")))
        return std::nullopt;
    return file;
}

QString PartitionRegistry::storagePathForWriting(const QString& path)
{
    if (const auto file = storagePath(path))
        return *file;
    throw Files::failure("write", path, "the path leads out of the storage folder");
}

} // namespace zun
