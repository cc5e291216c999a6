// A tag of a page as the reader keeps it, by its places in the page, and the classes and id of an element, which few
// tags have and which lie apart.
#pragma once

#include "gui/text/markup/Names.h"

#include <QStringView>

#include <cstdint>
#include <optional>

namespace zun::markupdetail {

// Holds no text of its own, so that the tags of a page are cheap to keep.
struct Tag {
    enum Kind : std::uint8_t { Opening, Closing, Other };

    qsizetype start = 0; // of its "<"
    qsizetype end = 0;   // behind its ">"
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    qsizetype attributesEnd = 0; // where Qt stops reading attributes
    NameId name = 0;
    Kind kind = Other;
    Known known = Known::Other;
    bool closesItself = false;
    bool styled = false;    // has a style attribute
    bool sized = false;     // has one that may give a font or its size
    bool endsPage = false;  // nothing follows it
    bool linked = false;    // has an href that is not empty, which makes an `a` a link
    std::uint16_t keys = 0; // the attributes read, as many as this counts
    qint32 attributes = -1; // the index of its classes and its id, where it has either
    struct Span {
        qsizetype start = 0; // of its value
        qsizetype end = 0;
        int cells = 1;
    };
    std::optional<Span> columns;
    std::optional<Span> rows;
};

// Where a name that Qt gives an anchor stands in the page: the value of an id, or of an `a`'s name, within its quotes.
struct AnchorName {
    qsizetype start = 0;
    qsizetype end = 0;
};

// An element's classes and its id, as written.
struct Attributes {
    QStringView classes;
    QStringView id;
};

} // namespace zun::markupdetail
