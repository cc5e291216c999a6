// Bounds how deep the elements of a page nest. Qt looks at all the ancestors of each element, so it would take minutes
// over a page that opens tens of thousands and closes none.
#pragma once

#include <QString>

namespace zun {

// Adds closing tags and changes nothing else: beyond any sensible depth, an element follows the last of its name
// instead of lying inside it.
QString withBoundedNesting(const QString& html);

} // namespace zun
