// Records: the objects and maps that GUI components are bound to, read and written alike by key.
// Inside a `try` a report here ends the whole read or write of the record.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun::Util {

// A field that the object lacks is reported. That, and whatever is no record, gives the null value.
Value getKeyVal(Env& env, Location location, AbsNode& record, const AbsNode& key);

// A field's value is cast to the field's type. A missing field, and whatever is no record, is reported.
void putKeyVal(Env& env, Location location, AbsNode& record, Value key, Value value);

// An empty map or vector, or an object whose fields are all null. Any other type is reported and gives a null pointer.
Value createRecord(Env& env, Location location, TypeNode& type);

} // namespace zun::Util
