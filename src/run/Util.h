// The plain routines on numbers and texts that the built-in functions share with the rest of the runtime. The rest of
// Util stands in Hooks.h, Records.h, Sorting.h and Runtime.h.
#pragma once

#include <QString>

#include <numbers>

namespace zun::Util {

constexpr double toRadians(double degrees)
{
    return degrees * (std::numbers::pi / 180);
}

// Both work on the binary value and take negative decimals as none. An exact half goes to the even neighbour.
double truncNum(double number, int decimals);
double roundNum(double number, int decimals);

// Whether the pattern holds a letter that can stand in a date pattern.
bool isDateFormat(QStringView pattern);

// 0, or the difference of the first codes that differ. Only ASCII letters have a case here.
int compareStrChars(QStringView a, QStringView b, bool ignoreCase);
qsizetype commonPrefixLength(QStringView a, QStringView b, bool ignoreCase);

// Where the pattern, which is not empty, next occurs; -1 if nowhere.
qsizetype findStr(QStringView text, QStringView pattern, qsizetype from = 0);

// Without the spaces, tabs and line ends at its two ends.
QString trimStr(const QString& text);

// Makes plain text safe inside HTML; an ampersand stays.
QString treatMarkup(QString text, bool nbsp);

// The error's message, behind its position and "ERROR: " when it is the interpreter's own.
QString exceptionMsg(const std::exception& error);

} // namespace zun::Util
