#include "run/Util.h"

#include "io/IOUtil.h"
#include "misc/Ascii.h"
#include "misc/Errors.h"

#include <cmath>

namespace zun::Util {

namespace {

// Scales the number, makes it whole and scales it back. The factor is built by multiplying, which from 10^23 on
// differs from pow().
double atDecimals(double number, int decimals, double (*makeWhole)(double))
{
    double factor = 1;
    for (int i = 0; i < decimals && std::isfinite(factor); ++i)
        factor *= 10;
    const double scaled = number * factor;
    return std::isfinite(scaled) ? makeWhole(scaled) / factor : number;
}

double roundHalfToEven(double number)
{
    const double below = std::floor(number);
    const double rest = number - below;
    return rest > 0.5 || (rest == 0.5 && std::fmod(below, 2) != 0) ? below + 1 : below;
}

int foldedCode(QChar c, bool ignoreCase)
{
    return ignoreCase ? Ascii::toUpper(c.unicode()) : c.unicode();
}

} // namespace

double truncNum(double number, int decimals)
{
    return atDecimals(number, decimals, std::trunc);
}

double roundNum(double number, int decimals)
{
    return atDecimals(number, decimals, roundHalfToEven);
}

bool isDateFormat(QStringView pattern)
{
    return std::ranges::any_of(pattern, [](QChar c) { return QStringView(u"GyMwWDdFEaHkKhmsSzZ").contains(c); });
}

qsizetype commonPrefixLength(QStringView a, QStringView b, bool ignoreCase)
{
    const auto same = [=](QChar x, QChar y) { return foldedCode(x, ignoreCase) == foldedCode(y, ignoreCase); };
    return std::ranges::mismatch(a, b, same).in1 - a.begin();
}

int compareStrChars(QStringView a, QStringView b, bool ignoreCase)
{
    const qsizetype at = commonPrefixLength(a, b, ignoreCase);
    if (at < a.size() && at < b.size())
        return foldedCode(a[at], ignoreCase) - foldedCode(b[at], ignoreCase);
    if (at < a.size())
        return a[at].unicode();
    return at < b.size() ? -b[at].unicode() : 0;
}

// Qt's search takes long to start, and goes by a rolling hash. A short pattern is found much sooner by scanning for its
// first character, and Qt's help with that pays only in a long text.
qsizetype findStr(QStringView text, QStringView pattern, qsizetype from)
{
    constexpr qsizetype LONGEST_SHORT_PATTERN = 16;
    constexpr qsizetype LONGEST_SHORT_TEXT = 80;
    if (pattern.size() > LONGEST_SHORT_PATTERN)
        return text.indexOf(pattern, from);
    for (QStringView rest = text.sliced(from);; rest = rest.sliced(1)) {
        const qsizetype skipped = rest.size() > LONGEST_SHORT_TEXT
                                      ? rest.indexOf(pattern.front())
                                      : std::find(rest.begin(), rest.end(), pattern.front()) - rest.begin();
        if (skipped < 0 || skipped == rest.size())
            return -1;
        rest = rest.sliced(skipped);
        if (std::ranges::mismatch(pattern, rest).in1 == pattern.end())
            return text.size() - rest.size();
    }
}

QString trimStr(const QString& text)
{
    QStringView rest = text;
    while (!rest.isEmpty() && Ascii::isWhitespace(rest.front().unicode()))
        rest = rest.sliced(1);
    while (!rest.isEmpty() && Ascii::isWhitespace(rest.back().unicode()))
        rest.chop(1);
    return rest.size() == text.size() ? text : rest.toString();
}

QString treatMarkup(QString text, bool nbsp)
{
    text.replace('<', "&lt;").replace('>', "&gt;").replace('\n', "<br>");
    if (nbsp)
        text.replace(' ', "&nbsp;");
    return text;
}

QString exceptionMsg(const std::exception& error)
{
    const auto* own = dynamic_cast<const ZunThrow*>(&error);
    QString text = messageOf(error);
    if (text.isEmpty())
        text = own ? "ZunThrow" : "Error";
    return own ? IOUtil::composeErrMessage(own->getLocation(), text, true) : text;
}

} // namespace zun::Util
