// Bounds how deep the elements of a page nest. Qt looks at all the ancestors of each element, so it would take minutes
// over a page that opens tens of thousands and closes none. Likewise it reads the whole paragraph at each picture.
//
// The page is read here as Qt's importer reads it, not searched: a tag begins at every "<", may have blanks before
// its name, any characters in that name, quoted values that hold ">" and a "/" anywhere behind its attributes; a
// comment runs to "-->"; an entity never hides markup; a closing tag does not reach out of a table; and a cell or
// row without its table is given one. Whatever Qt counts as open is counted here too.
#pragma once

#include <QString>

namespace zun {

// No element of a page that has passed withBoundedNesting() lies deeper than this.
constexpr qsizetype DEEPEST_NESTING = 64;

// Adds tags and changes nothing else: beyond any sensible depth, an element follows the last of its name instead of
// lying inside it, and a paragraph with hundreds of pictures goes on in a new one.
QString withBoundedNesting(const QString& html);

// How deep Qt's importer would nest the elements of the page, as this file reads it; for checking the bound.
qsizetype deepestNesting(const QString& html);

} // namespace zun
