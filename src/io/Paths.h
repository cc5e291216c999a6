// The routines on path texts. They never touch the file system and fold no "..". Which of "/" and "\" is a separator
// differs from one to the next, and scripts can see that.
#pragma once

#include "misc/Ref.h"

#include <QString>

namespace zun {

class MapNode;

namespace IOUtil {

// Turns the separators into "/", a doubled backslash counting once, or with `dos` into backslashes. Then drops what
// stands before the first occurrence of the prefix.
QString normPath(const QString& path, const QString& prefix = {}, bool dos = false);
QString unixPath(const QString& path);

// Joins with one "/". The second part is trimmed.
QString pathConc(const QString& a, const QString& b);

// Drops a leading prefix and then one leading separator; getDirDomain() drops one more "/".
QString pathMinus(const QString& path, const QString& prefix);
QString getDirDomain(const QString& path, const QString& prefix);

// $dir, $name and $ext. A path without a "." after its first character is all $dir.
Ref<MapNode> pathParts(const QString& path);

// These cut at the last "/" or, when there is none, at the last backslash.
QString getFileDir(const QString& path);
QString getFileName(const QString& path);
QString getFileTitle(const QString& path);

// These cut at the last "." of the whole path. Without one the extension is empty, and getPathExt() is the path.
QString dropFileExtension(const QString& path);
QString getFileExtension(const QString& path);
QString getPathExt(const QString& path);

// Whether "http://" or "https://", in small or in capital letters, stands anywhere in the text.
bool isUrl(const QString& text);

bool isZunFile(const QString& path);
bool isZuxFile(const QString& path);

} // namespace IOUtil
} // namespace zun
