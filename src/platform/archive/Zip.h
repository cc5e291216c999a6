// Zip archives in memory. An archive is read whole or not at all, so a damaged one never yields some of its files.
#pragma once

#include "platform/archive/Compression.h"

#include <QString>

#include <optional>
#include <vector>

namespace zun::archive {

struct ZipEntry {
    QString name; // as stored, and so not to be trusted as a path; a folder's ends in "/"
    QByteArray bytes;

    bool operator==(const ZipEntry&) const = default;
};

// The entries in directory order. Throws DataError when the archive is malformed, when a checksum does not match, or
// when the entries together pass the inflation ceiling.
std::vector<ZipEntry> readZip(const QByteArray& archive);

// The names of the entries in directory order, read without inflating any. Throws DataError when the archive is
// malformed.
std::vector<QString> zipEntryNames(const QByteArray& archive);

// Each entry deflated as libzip chooses, or at the level given: 0 stores it as it is, 1 to 9 deflate it.
QByteArray writeZip(const std::vector<ZipEntry>& entries, std::optional<int> level = {});

} // namespace zun::archive
