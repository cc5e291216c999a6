/*
 * Turns a numeric field's values into text and back, according to the type, pattern, bounds and
 * decimals in the rules. parseNum() skips characters it can't use and falls back on the default,
 * while parseTime() gives nothing for an unreadable part. enforceDefMinMax() rounds a value before
 * comparing it with the bounds, and words its warning with formatNumber(), as the tool tip does
 * with the bounds.
 */
#include "gui/field/NumberRules.h"

#include "Globals.h"
#include "misc/Ascii.h"
#include "misc/Format.h"
#include "misc/Numbers.h"
#include "run/Util.h"

#include <QLocale>

namespace zun {

namespace {

constexpr double EPSILON = 0.00001; // of the last digit
constexpr int MOST_DECIMALS = 340;  // no real has a digit further on

// Surplus digits are cut off, which shows only in bounds: values have been rounded before.
QString plainDigits(double value, int decimals)
{
    if (!std::isfinite(value))
        return numberText(value);
    const double rounded = Util::roundNum(value, decimals);
    // Takes up the rounded value only where the two differ by mere floating-point noise: with 2
    // decimals, 0.30000000000000004 becomes 0.3 and shows as 0.30, while 0.125 stays and is cut to
    // 0.12.
    if (std::abs(rounded - value) * std::pow(10, decimals) < EPSILON)
        value = rounded;
    const QString digits = QString::number(std::abs(value), 'f', QLocale::FloatingPointShortest);
    QString whole = (value < 0 ? "-" : "") + digits.section(u'.', 0, 0);
    if (decimals <= 0)
        return whole;
    return whole + u'.' + digits.section(u'.', 1).leftJustified(std::min(decimals, MOST_DECIMALS), u'0', true);
}

// "1,234.5.6" gives "1234.56", and "5-3" gives "53".
QString filterNumericString(QStringView text)
{
    QString kept;
    bool hasPoint = false;
    bool hasDigit = false;
    bool negative = false;
    for (const QChar c : text) {
        const bool digit = Ascii::isDigit(c.unicode());
        if (digit || (c == u'.' && !std::exchange(hasPoint, true)))
            kept += c;
        negative |= c == u'-' && !hasDigit;
        hasDigit |= digit;
    }
    return negative ? u'-' + kept : kept;
}

std::optional<double> leadingDecimalInteger(QStringView text)
{
    // "0x10" is read as 0, not as a hexadecimal 16. Without an "x", left(-1) is the whole text.
    return readInteger(text.left(text.indexOf(u'x', 0, Qt::CaseInsensitive)));
}

} // namespace

QString NumberRules::formatNumber(double value) const
{
    if (type == TIME_TYPE)
        return formatTime(value);
    if (format)
        return zun::formatNumber(value, *format);
    if (type == NUMBER_TYPE)
        return plainDigits(value, decimals);
    return value < 0 ? "-" : "";
}

double NumberRules::parseNum(QStringView text) const
{
    const std::optional<LeadingNumber> number = readNumber(filterNumericString(text));
    return number ? number->value : defVal;
}

QStringView NumberRules::withoutAffixes(QStringView rendering) const
{
    if (type != NUMBER_TYPE || !format || !format->contains(u'0'))
        return rendering;
    // With the pattern "EUR 0.00 kg", 4 characters go in front and 3 at the end, so "EUR 12.50 kg"
    // leaves "12.50". The text must be at least as long as both together.
    return rendering.sliced(format->indexOf(u'0')).chopped(format->size() - format->lastIndexOf(u'0') - 1);
}

std::optional<double> NumberRules::parseTime(QStringView text)
{
    double seconds = 0;
    for (const int unit : {3600, 60, 1}) {
        const std::optional<double> part = leadingDecimalInteger(text);
        if (!part)
            return std::nullopt;
        seconds += *part * unit;
        const qsizetype colon = text.indexOf(u':');
        // A colon at the very end opens no further part, so "1:" is 3600. Parts have no upper
        // limit: "1:90" is 3600 + 5400 = 9000.
        if (colon < 0 || colon == text.size() - 1)
            break;
        text = text.sliced(colon + 1);
    }
    return seconds;
}

NumberRules::Bounded NumberRules::enforceDefMinMax(double value) const
{
    value = Util::roundNum(value, decimals);
    const auto reset = [&](double to, const char* crossing, const char* name) {
        return Bounded{to, "Value " + formatNumber(value) + crossing + " (now reset to the " + name + " value)."};
    };
    if (value < minVal) {
        constexpr char LESS[] = " less than allowed min";
        // With minimum 10 and default 0, a 0 stays without a warning and a 5 becomes 0; with
        // default 20 the 5 becomes 10.
        if (defVal < minVal)
            return value == defVal ? Bounded{value, {}} : reset(defVal, LESS, "default");
        return reset(minVal, LESS, "minimum");
    }
    if (value > maxVal) {
        constexpr char GREATER[] = " greater than allowed max";
        return defVal > maxVal ? reset(defVal, GREATER, "default") : reset(maxVal, GREATER, "maximum");
    }
    return {value, {}};
}

QString NumberRules::getFieldToolTipText() const
{
    if (type == DATE_TYPE)
        return "Date: " + datePattern();
    if (type == TIME_TYPE)
        return "Time: hh:mm:ss";
    if (maxVal == INFINITE)
        return "Min. Value: " + formatNumber(minVal);
    return (minVal > maxVal ? "Invalid Range! " : "Valid Range: ") + formatNumber(minVal) + u'-' + formatNumber(maxVal);
}

QString NumberRules::datePattern() const
{
    return format.value_or(Globals::DATE_FORMAT);
}

} // namespace zun
