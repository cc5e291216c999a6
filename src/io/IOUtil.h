// The standard streams, the log operations and the one format of error lines. The rest of IOUtil stands in Paths.h.
#pragma once

#include "io/LogArea.h"
#include "parse/Location.h"

#include <exception>
#include <functional>

namespace zun {

class Env;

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

} // namespace IOUtil
} // namespace zun
