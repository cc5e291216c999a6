// The standard streams with the log operations and the one format of error lines, and the routines on path texts.
//
// The path routines never touch the file system and fold no "..". Which of "/" and "\" is a separator differs from one
// to the next, and scripts can see that.
#pragma once

#include "io/LogArea.h"
#include "parse/Location.h"

#include <exception>
#include <functional>

namespace zun {

class Env;
class MapNode;

namespace IOUtil {

// The standard streams

// Binds each area that is given to its stream, which is made when it does not exist yet.
void setStdStreamTextAreas(Env& env, Ref<LogArea> in, Ref<LogArea> out, Ref<LogArea> err);

// Makes the out and err streams, and has all that is written to them repeated, to whatever areas they are bound.
using Echo = std::function<void(const QString& text)>;
void echoStdStreams(Env& env, Echo out, Echo err);

// Logging. While a stream does not exist, what is meant for it is lost.

void log(const QString& text);
void logErr(const QString& text);
void logErrGen(const std::exception& error, const QString& prefix = {});

// How many errors have been logged so far. Every report logs one.
qint64 countLoggedErrors();

// A message box titled "Alert".
void alert(const QString& text);

// "path (line 3) ERROR: message", or the same with "WARNING: ".
QString composeErrMessage(Location location, const QString& message, bool isError);

// Logs a caught error and, given an environment, the script stack trace.
void handleError(Env* env, const std::exception& error);

// Paths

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
