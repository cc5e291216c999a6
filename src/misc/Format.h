// Values as display text, by the patterns that scripts write. Nothing here reads the locale, and nothing fails.
#pragma once

#include <QString>

#include <optional>

namespace zun {

class AbsNode;

// By the value's class: dates, numbers, and the letter case of strings and symbols. Any other value gives its text.
// Without a pattern dates take "yyyy-MM-dd", ints "0,000" and reals "0,000.00".
QString formatValue(const AbsNode& value, const std::optional<QString>& pattern = {});

// The zeros of the pattern mark the number, as in "$0,000.00"; they never pad it. Halves round to even.
QString formatNumber(double number, const QString& pattern);

// An instant in local time, by a pattern in the scripts' letters such as "dd/MM/yyyy HH:mm".
QString formatDate(double instant, const QString& pattern);

// A duration as "hh:mm:ss"; the hours go beyond 24.
QString formatTime(double seconds);

} // namespace zun
