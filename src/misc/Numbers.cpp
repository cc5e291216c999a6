/*
 * Converts between doubles and text. For output, numberText() prints whole numbers below 2^53 as
 * integers and sends other finite ones through shortestDecimal() and layOut(). For input,
 * endOfNumber() finds how much of the text is a number before Qt converts exactly that much;
 * readInteger() narrows the text to its digits first, or reads hexadecimal itself.
 */
#include "misc/Numbers.h"

#include "misc/Ascii.h"

#include <charconv>

namespace zun {
namespace {

// A positive number as 0.digits times 10 to the power `point`.
struct Decimal {
    QString digits;
    int point;
};

// 123.45 is written as "1.2345e+02", which gives the digits "12345" and the point 2 + 1 = 3.
// from_chars accepts no plus sign, so it is skipped.
Decimal shortestDecimal(double number)
{
    char text[32];
    char* end = std::to_chars(text, std::end(text), number, std::chars_format::scientific).ptr;
    const char* e = std::find(text, end, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    return {QString::fromLatin1(text, e - text).remove('.'), exponent + 1};
}

QString layOut(Decimal decimal)
{
    auto& [digits, point] = decimal;
    // 1e20 has point 21 and is padded with zeros; 1e21 has point 22 and takes an exponent.
    if (0 < point && point <= 21)
        return digits.size() <= point ? digits.leftJustified(point, '0') : digits.insert(point, '.');
    // 0.000001 has point -5 and stays plain, while 1e-7 has point -6 and does not.
    if (-6 < point && point <= 0)
        return "0." + QString(-point, '0') + digits;
    if (digits.size() > 1)
        digits.insert(1, '.');
    return digits + (point > 0 ? "e+" : "e-") + QString::number(std::abs(point - 1));
}

bool isSign(QStringView text, qsizetype at)
{
    return at < text.size() && (text[at] == '+' || text[at] == '-');
}

qsizetype skipDigits(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    return at;
}

// Where the number at the start of the text ends; 0 when it has no digit.
qsizetype endOfNumber(QStringView text)
{
    const qsizetype start = isSign(text, 0) ? 1 : 0;
    qsizetype end = skipDigits(text, start);
    const bool hasPoint = end < text.size() && text[end] == '.';
    if (hasPoint)
        end = skipDigits(text, end + 1);
    // The span includes the point, so "." and "-." count as no number, while "5." and ".5" pass.
    if (end - start == (hasPoint ? 1 : 0))
        return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // An "e" belongs to the number only when a digit follows: "2em" ends after the 2.
        const qsizetype exponent = end + (isSign(text, end + 1) ? 2 : 1);
        if (skipDigits(text, exponent) > exponent)
            end = skipDigits(text, exponent);
    }
    return end;
}

} // namespace

int32_t wrapToInt32(double number)
{
    if (!std::isfinite(number))
        return 0;
    // The remainder fits an int64_t, and narrowing it wraps: 3000000000 becomes -1294967296.
    return static_cast<int32_t>(static_cast<int64_t>(std::fmod(number, 0x1p32)));
}

QString numberText(double number)
{
    // NaN fails the comparison and goes on below; -0 passes and prints as "0".
    if (std::abs(number) < 0x1p53 && number == toWhole(number)) {
        char text[24];
        return QString::fromLatin1(text, std::to_chars(text, std::end(text), static_cast<int64_t>(number)).ptr - text);
    }
    if (std::isnan(number))
        return "NaN";
    const QString magnitude = std::isinf(number) ? "Infinity" : layOut(shortestDecimal(std::abs(number)));
    return number < 0 ? '-' + magnitude : magnitude;
}

std::optional<LeadingNumber> readNumber(QStringView text)
{
    const qsizetype length = endOfNumber(text);
    if (length == 0)
        return std::nullopt;
    // Qt reads in the C locale, and answers an infinity or 0 for what is out of range.
    return LeadingNumber{text.first(length).toDouble(), length};
}

std::optional<double> readInteger(QStringView text)
{
    text = text.trimmed();
    const double sign = text.startsWith(u'-') ? -1 : 1;
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.sliced(1);
    if (!text.startsWith(u"0x", Qt::CaseInsensitive)) {
        // Passing on digits alone rules out a second sign, a fraction and an exponent: "12.5"
        // gives 12, "1e3" gives 1 and "--5" nothing.
        const auto end = std::ranges::find_if_not(text, [](QChar c) { return Ascii::isDigit(c.unicode()); });
        const auto number = readNumber(QStringView(text.begin(), end));
        return number ? std::optional(sign * number->value) : std::nullopt;
    }
    std::optional<double> number;
    for (const QChar c : text.sliced(2)) {
        const qsizetype digit = QStringView(u"0123456789abcdef").indexOf(QChar(Ascii::toLower(c.unicode())));
        if (digit < 0)
            break;
        // The sign goes into each digit, so "-0x1F" runs -1, then -16 - 15 = -31. A bare "0x"
        // leaves the result empty.
        number = number.value_or(0) * 16 + sign * static_cast<double>(digit);
    }
    return number;
}

} // namespace zun
