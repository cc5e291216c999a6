// Whole files on the local disk. A failure raises an Error that names the path and the reason.
//
// A file is replaced in one step, so a write that fails leaves what was there.
#pragma once

#include "misc/Errors.h"

#include <QByteArray>
#include <QString>

namespace zun::Files {

// The value of sys.airRoot.
QString storageFolder();

// A script's path as the file system takes it: a relative one starts at the storage folder. The empty path stays empty.
QString nativePath(const QString& path);

// "can't open file: a.txt (No such file or directory)".
Error failure(const char* verb, const QString& path, const QString& reason);

// Each of these applies nativePath() itself.

QByteArray read(const QString& path);

// These make the missing folders above the target.
void write(const QString& path, const QByteArray& bytes);
void copy(const QString& source, const QString& target);
void createFolder(const QString& path);
void ensureFileDir(const QString& path);

// The same. It replaces whatever is at the target, also a folder with all that it holds.
void move(const QString& source, const QString& target);

// Of a folder only an empty one.
void remove(const QString& path);

} // namespace zun::Files
