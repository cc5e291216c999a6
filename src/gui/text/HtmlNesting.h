// Bounds how deep the elements of a page nest. Qt looks at all the ancestors of each element, so it would take minutes
// over a page that opens tens of thousands and closes none. Likewise it reads the whole paragraph at each picture.
#pragma once

#include <QString>

namespace zun {

// Adds tags and changes nothing else: beyond any sensible depth, an element follows the last of its name instead of
// lying inside it, and a paragraph with hundreds of pictures goes on in a new one.
QString withBoundedNesting(const QString& html);

} // namespace zun
