// The conversions between numbers and texts that the whole runtime shares. None of them reads the locale.
#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <optional>

namespace zun {

int32_t wrapToInt32(double number);

// Truncates toward zero and reduces modulo 2^32; NaN and the infinities give 0.
inline int32_t toInt32(double number)
{
    return std::abs(number) < 2147483648.0 ? static_cast<int32_t>(number) : wrapToInt32(number);
}

// Truncates toward zero, and turns -0 into 0. NaN and the infinities stay.
inline double toWhole(double number)
{
    return std::abs(number) < 0x1p62 ? static_cast<double>(static_cast<int64_t>(number)) : number;
}

// The fewest digits that read back as the same number: "3", "0.1", "1e-7", "1e+21", "NaN", "-Infinity".
QString numberText(double number);

struct LeadingNumber {
    double value;
    qsizetype length;
};

// Reads a decimal number (sign, digits, fraction, exponent) from the very start of the text. Too large is infinite.
std::optional<LeadingNumber> readNumber(QStringView text);

// Reads a whole number (blanks, a sign, then decimal digits or "0x" and hexadecimal ones) from the start of the text.
std::optional<double> readInteger(QStringView text);

} // namespace zun
