// The five methods that scripts can register with sys.hook, for the whole run. A hook runs at once, in the stack and
// error state of the code that fires it.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {

enum class Hook { Ready, Download, Upload, Load, Remote };

namespace Util {

// A null value for the class empties the hook.
void setHook(Env& env, Location location, const QString& task, AbsNode& klass, const QString& method);

void callHook(Env& env, Hook hook, Value argument);
void callHook(Env& env, Hook hook, const QString& argument);
void callReadyHook(Env& env);

} // namespace Util

} // namespace zun
