// Sorting and searching of values, or of records by their keys.
//
// The order of values is not a strict one (an object is greater than anything, NaN equals any number), so the standard
// algorithms, which may then run out of bounds, are not used.
#pragma once

#include "parse/node/AbsNode.h"

namespace zun {
class VectorNode;
}

namespace zun::Util {

// A stable sort. A key that is a list stands for its first element, in reverse order. Without `keys` the elements
// themselves are compared. An error in a comparison is reported and never thrown.
void sort(Env& env, Location location, NodeList& elements, const NodeList* keys, bool ascending);

// A binary search. Without a match it gives the last position probed, or for a string the element that shares the
// longest prefix with it; nothing when there are no elements. `key` may be null.
std::optional<qsizetype> search(Env& env, Location location, const VectorNode& vector, const Value& item,
                                const AbsNode* key, bool ascending);

} // namespace zun::Util
