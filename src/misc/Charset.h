// Text in the legacy character sets, by the names that iconv knows.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zun {

// A character that the set lacks becomes "?". Nothing when there is no such set.
std::optional<QByteArray> encodeText(const QString& text, const QString& charset);

} // namespace zun
