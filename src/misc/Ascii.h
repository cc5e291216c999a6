// The language's character classes. They are ASCII only, and take any code, also the end-of-input code -1.
#pragma once

#include <QStringView>

#include <algorithm>

namespace zun::Ascii {

constexpr bool isWhitespace(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

constexpr bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

constexpr bool isLower(int c)
{
    return c >= 'a' && c <= 'z';
}

constexpr bool isUpper(int c)
{
    return c >= 'A' && c <= 'Z';
}

constexpr bool isLetter(int c)
{
    return isLower(c) || isUpper(c);
}

constexpr int toLower(int c)
{
    // 'A' is 65 and 'a' is 97, so a capital moves up by 32. Other codes, -1 included, come back
    // unchanged.
    return isUpper(c) ? c + ('a' - 'A') : c;
}

constexpr int toUpper(int c)
{
    return isLower(c) ? c - ('a' - 'A') : c;
}

constexpr bool isZunIdentifierStart(int c)
{
    return isLetter(c) || c == '_';
}

constexpr bool isZunIdentifierPart(int c)
{
    // Digits and '$' may follow but not begin a name: "a1$" passes, "1a" and "$a" do not.
    return isZunIdentifierStart(c) || isDigit(c) || c == '$';
}

inline bool validIdName(QStringView text)
{
    // The test for empty text must come first, because front needs a character. Letters outside
    // ASCII are refused.
    return !text.isEmpty() && isZunIdentifierStart(text.front().unicode())
           && std::ranges::all_of(text, [](QChar c) { return isZunIdentifierPart(c.unicode()); });
}

} // namespace zun::Ascii
