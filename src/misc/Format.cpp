/*
 * Turns values into display text. formatValue() picks a formatter and a default pattern by the
 * node's class. For numbers, NumberPattern first splits the pattern into prefix, number part and
 * suffix; formatNumber() then rounds once, splits the result into whole and fraction, and lays out
 * each on its own.
 */
#include "misc/Format.h"

#include "Globals.h"
#include "misc/Ascii.h"
#include "misc/ZunDateFormatter.h"
#include "parse/node/value/Values.h"
#include "run/Util.h"

namespace zun {
namespace {

struct NumberPattern {
    explicit NumberPattern(QStringView pattern);

    // Both views point into the pattern text, which must outlive this object.
    QStringView prefix;
    QStringView suffix;
    int decimals = 0;
    QChar separator;
    qsizetype groupSize = 0; // 0 is no grouping
};

// For "$0,000.00" the zeros span indexes 1 to 8, so the prefix is "$" and the suffix empty. The
// point at 6 gives 9 - 6 - 1 = 2 decimals. Scanning left from 5 stops at the comma at 2, which
// gives groups of 6 - 2 - 1 = 3.
NumberPattern::NumberPattern(QStringView pattern)
{
    const qsizetype firstZero = pattern.indexOf(u'0');
    const bool hasZero = firstZero >= 0;
    const qsizetype end = hasZero ? pattern.lastIndexOf(u'0') + 1 : pattern.size();
    if (hasZero) {
        prefix = pattern.first(firstZero);
        suffix = pattern.sliced(end);
    }

    // A point in the prefix or the suffix is plain text.
    const qsizetype point = pattern.first(end).indexOf(u'.', prefix.size());
    if (point > 0)
        decimals = static_cast<int>(end - point - 1);
    else if (!hasZero)
        return;

    const qsizetype wholeEnd = point > 0 ? point : end;
    qsizetype position = wholeEnd - 1;
    // Stopping at the first zero keeps the prefix from being taken for a separator: "$0000" has no
    // grouping.
    while (position > firstZero && Ascii::isDigit(pattern[position].unicode()))
        --position;
    if (position > firstZero) {
        separator = pattern[position];
        groupSize = wholeEnd - position - 1;
    }
}

// Never in exponent form.
QString wholeDigits(double magnitude)
{
    QString text = numberText(magnitude);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // Whole magnitudes get an exponent only from 1e21 on, so zeros are all that is missing:
    // "1.5e+21" becomes "15" padded to 22 digits.
    const int exponent = text.sliced(e + 1).toInt();
    return text.first(e).remove(u'.').leftJustified(exponent + 1, u'0');
}

QString grouped(QString digits, const NumberPattern& pattern)
{
    if (pattern.groupSize > 0) {
        // Working from the right keeps the positions still to come valid, and stopping above 0
        // avoids a leading separator: 1234567 gets commas at 4, then at 1.
        for (qsizetype position = digits.size() - pattern.groupSize; position > 0; position -= pattern.groupSize)
            digits.insert(position, pattern.separator);
    }
    return digits;
}

// Scaling overflows for a huge number or very many decimals, and then there is nothing to round anyway.
double rounded(double number, int decimals)
{
    const double result = Util::roundNum(number, decimals);
    return std::isfinite(result) ? result : number;
}

QString fractionDigits(double fraction, int decimals)
{
    constexpr double NUDGE = 1e-10; // keeps 0.29 from giving 2 and 8
    QString digits;
    // Splitting off a large whole part leaves noise in the fraction, which the loop would multiply
    // by ten for each digit.
    fraction = rounded(fraction, decimals);
    for (int i = 0; i < decimals; ++i) {
        double digit = 0;
        fraction = std::modf(fraction * 10 + NUDGE, &digit);
        digits += QChar('0' + toInt32(digit) % 10);
    }
    return digits;
}

QString formatStrLike(QString text, const QString& keyword)
{
    // The "$" goes whatever the keyword, and an unknown keyword changes nothing else.
    if (text.startsWith(u'$'))
        text.remove(0, 1);
    if (keyword == Globals::LOWER)
        return text.toLower();
    if (keyword == Globals::UPPER)
        return text.toUpper();
    return keyword == Globals::NAME ? StrNode::nameCase(text) : text;
}

} // namespace

QString formatValue(const AbsNode& value, const std::optional<QString>& pattern)
{
    if (const auto* date = value.as<DateNode>())
        return formatDate(date->getTime(), pattern.value_or(Globals::DATE_FORMAT));
    if (value.is<IntNode>())
        return formatNumber(value.asNum(), pattern.value_or(QStringLiteral("0,000")));
    if (value.is<RealNode>())
        return formatNumber(value.asNum(), pattern.value_or(QStringLiteral("0,000.00")));
    if (value.is<StrNode>() || value.is<SymNode>())
        return formatStrLike(value.getName(), pattern.value_or(QString()));
    return value.toString();
}

QString formatNumber(double number, const QString& patternText)
{
    const NumberPattern pattern(patternText);
    QString text = pattern.prefix.toString();
    // These have no digits to round or group, but keep the prefix and suffix.
    if (!std::isfinite(number))
        return text.append(numberText(number)).append(pattern.suffix);

    // Rounding comes before the split so that a carry reaches the whole part: 1.999 with two
    // decimals gives 2.00. The sign is tested afterwards, so -0.001 shows no minus.
    number = rounded(number, pattern.decimals);
    double whole = 0;
    const double fraction = std::modf(std::abs(number), &whole);
    if (number < 0)
        text += u'-';
    text += grouped(wholeDigits(whole), pattern);
    if (pattern.decimals > 0)
        text += u'.' + fractionDigits(fraction, pattern.decimals);
    return text.append(pattern.suffix);
}

QString formatDate(double instant, const QString& pattern)
{
    return ZunDateFormatter::forScriptPattern(pattern).format(instant);
}

QString formatTime(double seconds)
{
    // Each part is truncated, not rounded, so 3725.9 gives "01:02:05" and no part can show 60.
    const auto part = [](double number) { return QString::number(toInt32(number)).rightJustified(2, u'0'); };
    const double withinHour = std::fmod(seconds, 3600);
    return part(seconds / 3600) + u':' + part(withinHour / 60) + u':' + part(std::fmod(withinHour, 60));
}

} // namespace zun
