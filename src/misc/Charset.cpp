#include "misc/Charset.h"

#include <QList>
#include <QScopeGuard>

#include <iconv.h>

namespace zun {

namespace {

// Converts one character; without one it writes what brings a set with shift states back to its first state.
bool convert(iconv_t converter, std::optional<char32_t> character, QByteArray& bytes)
{
    char buffer[32];
    char* output = buffer;
    size_t room = sizeof buffer;
    char* input = character ? reinterpret_cast<char*>(&*character) : nullptr;
    size_t left = sizeof(char32_t);
    const bool converted = iconv(converter, &input, &left, &output, &room) != static_cast<size_t>(-1);
    bytes.append(buffer, output - buffer);
    return converted;
}

} // namespace

std::optional<QByteArray> encodeText(const QString& text, const QString& charset)
{
    // To iconv an empty name means the locale's set, and what follows a "/" is an option.
    const auto isAlphanumeric = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
    if (charset.isEmpty() || !isAlphanumeric(charset.front()) || charset.contains('/'))
        return std::nullopt;
    const iconv_t converter = iconv_open(charset.toLatin1().constData(), "WCHAR_T");
    if (reinterpret_cast<intptr_t>(converter) == -1)
        return std::nullopt;
    const auto closing = qScopeGuard([&] { iconv_close(converter); });

    QByteArray bytes;
    for (const char32_t character : text.toUcs4()) {
        if (!convert(converter, character, bytes))
            convert(converter, U'?', bytes);
    }
    convert(converter, std::nullopt, bytes);
    return bytes;
}

} // namespace zun
