// The two things called qualifiers: the words before a class or member, kept as a set of bits, and the dotted words
// after a tag's name. The parser accepts any bits anywhere; analysis checks them against the sets below.
#pragma once

#include <QString>

namespace zun {

using Qualifiers = unsigned;
enum : Qualifiers {
    QUAL_PRIVATE = 1 << 0,
    QUAL_PROTECTED = 1 << 1,
    QUAL_PUBLIC = 1 << 2,
    QUAL_STATIC = 1 << 3,
    QUAL_FINAL = 1 << 4,
    QUAL_ABSTRACT = 1 << 5,
    QUAL_CLOCAL = 1 << 6,
    QUAL_SLOCAL = 1 << 7,
    QUAL_REMOTE = 1 << 8,
    QUAL_SYNCHRONIZED = 1 << 9,
    QUAL_MUTUAL = 1 << 10,
    QUAL_SINGLETON = 1 << 11,
    QUAL_BUILT_IN = 1 << 12,      // the class Exception
    QUAL_ANONYMOUS = 1 << 13,     // the class of `new Base() {...}`
    QUAL_STATIC_PARENT = 1 << 14, // a GUI definition inside a static one, which counts as static
    QUAL_DEFERRED = 1 << 15,      // a member of a mutual class, numbered anew by each class that inherits it
    QUAL_INTERNAL = 1 << 16,      // an accessor or constructor that analysis has added
    QUAL_GENERATED = 1 << 17,
    QUAL_GETABLE = 1 << 18,
    QUAL_SETABLE = 1 << 19,
    QUAL_DELAYED = 1 << 20,
    QUAL_GROUPED_FIRST = 1 << 21, // these three mark the fields of `int a, b, c;`
    QUAL_GROUPED_NEXT = 1 << 22,
    QUAL_GROUPED_LAST = 1 << 23,
    QUAL_TRANSIENT = 1 << 24,

    QUAL_ALL_ACCESS = QUAL_PRIVATE | QUAL_PROTECTED | QUAL_PUBLIC,
    QUAL_ALL_SIDES = QUAL_CLOCAL | QUAL_SLOCAL | QUAL_REMOTE,
    GROUPED_QUALIFIERS = QUAL_GROUPED_FIRST | QUAL_GROUPED_NEXT | QUAL_GROUPED_LAST,

    CLASS_QUALIFIERS = QUAL_ABSTRACT | QUAL_FINAL | QUAL_ALL_SIDES | QUAL_MUTUAL | QUAL_SINGLETON | QUAL_GENERATED,
    GUI_QUALIFIERS = QUAL_ALL_ACCESS | QUAL_STATIC | QUAL_FINAL | QUAL_DEFERRED | QUAL_DELAYED | QUAL_GENERATED,
    FIELD_QUALIFIERS = GUI_QUALIFIERS | QUAL_GETABLE | QUAL_SETABLE | QUAL_TRANSIENT,
    CONSTRUCTOR_QUALIFIERS = QUAL_ALL_ACCESS | QUAL_CLOCAL | QUAL_SLOCAL | QUAL_GENERATED,
    METHOD_QUALIFIERS =
        CONSTRUCTOR_QUALIFIERS | QUAL_STATIC | QUAL_ABSTRACT | QUAL_FINAL | QUAL_SYNCHRONIZED | QUAL_REMOTE,
};

// The words of the bits that have one, each followed by a blank: "public static ".
QString qualifiersToStr(Qualifiers qualifiers);

// The words of the given bits that are not allowed; empty when all is well.
inline QString invalidQualifiers(Qualifiers allowed, Qualifiers given)
{
    return qualifiersToStr(given & ~allowed);
}

// <Pane.scroll.v>. A qualifier that was not written is empty.
struct TagQualifiers {
    QString first;
    QString second;

    bool isEmpty() const { return first.isEmpty(); }
    QString toString() const { return second.isEmpty() ? first : first + '.' + second; }
    QString toId() const { return second.isEmpty() ? first : first + '_' + second; }

    // An end tag may leave out the second qualifier of its begin tag, or both.
    bool isClosedBy(const TagQualifiers& end) const
    {
        return end.isEmpty() || (end.first == first && (end.second.isEmpty() || end.second == second));
    }
};

} // namespace zun
