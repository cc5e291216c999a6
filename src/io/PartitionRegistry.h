// The application's files, from all partitions and single downloads together, by their exact relative paths. A lookup
// that misses falls back on the storage folder.
//
// Paths come from scripts, archives and replies, so storagePath() is the only way from one of them to the disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zun {

enum class PartStatus { Absent, Requested, Loaded, Failed };

class PartitionRegistry {
public:
    PartitionRegistry() = delete;

    static PartStatus getPartStatus(const QString& name);
    static void setPartStatus(const QString& name, PartStatus status);

    // Registers every entry of a zip archive and marks the partition loaded. An archive that cannot be read throws
    // archive::DataError and changes nothing.
    static void consumePartition(const QString& name, const QByteArray& archive);

    // Drops the partition's files but not its state. A name that is no loaded partition is taken as one file's path.
    static void clearPartition(const QString& name);

    static void addPartFile(const QString& path, QByteArray bytes);
    static void removePartFile(const QString& path);

    // Does not look at the disk.
    static bool hasPartFile(const QString& path);

    // The registered bytes, else those of the file below the storage folder.
    static std::optional<QByteArray> getPartFile(const QString& path);

    // Writes the file below the storage folder; a path without bytes writes nothing. Raises an Error when it fails.
    static void extractPartFile(const QString& path);

    // The path joined to the storage folder; nothing when it would lead out of that folder.
    static std::optional<QString> storagePath(const QString& path);

    // The same for a file that is to be written: a path that leads out raises an Error.
    static QString storagePathForWriting(const QString& path);
};

} // namespace zun
