// Whole files on the local disk. A failure raises an Error that names the path and the reason.
//
// A file is replaced in one step, so a write that fails leaves what was there.
#pragma once

#include <QByteArray>
#include <QString>

namespace zun::Files {

// A script's path as the file system takes it: a relative one starts at the storage folder. The empty path stays empty.
QString nativePath(const QString& path);

// Each of these applies nativePath() itself.

QByteArray read(const QString& path);

// Makes the missing folders above the file.
void write(const QString& path, const QByteArray& bytes);
void copy(const QString& source, const QString& target);
void ensureFileDir(const QString& path);

} // namespace zun::Files
