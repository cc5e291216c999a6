// Writes instants in local time by a pattern, and reads dates from free text.
//
// The formatter's letters are not the scripts' (its hour is J, its minute N): build one with forScriptPattern().
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zun {

class ZunDateFormatter {
public:
    // A pattern without letters, or with one letter in two places, formats everything as the empty text.
    explicit ZunDateFormatter(QString formatString);

    static ZunDateFormatter forScriptPattern(const QString& pattern);

    // "dd/MM/yyyy HH:mm" becomes "DD/MM/YYYY JJ:NN".
    static QString javaDateFormatToFormatter(QString pattern);

    // Empty for an instant out of range, and for a text that is no date.
    QString format(double instant) const;
    QString format(const QString& text) const;

    // The local instant of a complete, existing date. The month comes before the day.
    static std::optional<double> parseDateString(QString text);

private:
    struct Run {
        char16_t letter;
        qsizetype begin;
        qsizetype end;
    };

    QString m_formatString;
    std::vector<Run> m_runs;
};

} // namespace zun
