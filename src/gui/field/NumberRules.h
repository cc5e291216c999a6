// How a numeric field shows a number or a time of day, reads one back, and holds it inside its bounds.
#pragma once

#include <QString>

#include <limits>
#include <optional>

namespace zun {

struct NumberRules {
    // As a bound it means that there is none.
    static constexpr double INFINITE = std::numeric_limits<double>::max();
    static constexpr int DEFAULT_DECIMALS = 2;

    struct Bounded {
        double value;
        QString warning; // empty when there is nothing to say
    };

    enum Type { NUMBER_TYPE, DATE_TYPE, TIME_TYPE };

    Type type = NUMBER_TYPE;
    std::optional<QString> format;
    double minVal = 0;
    double maxVal = INFINITE;
    double defVal = 0;
    int decimals = DEFAULT_DECIMALS;

    QString formatNumber(double value) const;

    // The digits, the first point and a "-" before the first digit count; a text without digits is the default value.
    double parseNum(QStringView text) const;

    // A text that formatNumber() gave, without the pattern's own wording, in which "-", "." and digits mean nothing.
    QStringView withoutAffixes(QStringView rendering) const;

    // "h", "h:m" or "h:m:s" in seconds; nothing when one of the parts is no number.
    static std::optional<double> parseTime(QStringView text);

    // A default value that lies beyond the crossed bound wins over the bound.
    Bounded enforceDefMinMax(double value) const;

    QString getFieldToolTipText() const;
    QString datePattern() const;
};

} // namespace zun
