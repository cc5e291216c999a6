/*
 * Turns an instant into text by a pattern, and free text back into a local instant. A script's
 * pattern is first translated letter by letter; the constructor then cuts it into runs of equal
 * letters, and format() fills each run from the date's fields and copies the text between them.
 * For reading, the words and numbers of a text are taken from left to right, and DateParts finds
 * each a place by its size, the character behind it and the parts already filled.
 */
#include "misc/ZunDateFormatter.h"

#include "misc/Ascii.h"
#include "misc/Calendar.h"

#include <QRegularExpression>

namespace zun {
namespace {

constexpr QStringView PATTERN_LETTERS = u"YMDAEHJKLNSQ";

constexpr QStringView MONTHS[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                  u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr QStringView WEEK_DAYS[] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};
constexpr qsizetype SHORT_NAME = 3;

// The text for a run of `length` times the letter.
QString extractTokenDate(const Calendar::Fields& date, char16_t letter, qsizetype length)
{
    const auto padded = [&](int number) { return QString::number(number).rightJustified(length, u'0'); };
    // One letter gives `3`, two `03`, three `Mar` and four or more `March`. The name table is
    // indexed in each case, so the month has to be 1 to 12 and the weekday 0 (Sunday) to 6.
    const auto numberOrName = [&](int number, QStringView name) {
        return length < SHORT_NAME ? padded(number) : (length == SHORT_NAME ? name.first(length) : name).toString();
    };
    switch (letter) {
    case 'Y': return length > 4 ? padded(date.year) : QString::number(date.year).mid(length > 2 ? 0 : 2);
    case 'M': return numberOrName(date.month, MONTHS[date.month - 1]);
    case 'D': return padded(date.day);
    case 'E': return numberOrName(date.weekDay, WEEK_DAYS[date.weekDay]);
    case 'A': return date.hour < 12 ? "AM" : "PM";
    // H counts midnight as 24, J runs from 0 to 23, K from 0 to 11 and L from 1 to 12. For L, hour
    // 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1 = 1.
    case 'H': return padded(date.hour == 0 ? 24 : date.hour);
    case 'J': return padded(date.hour);
    case 'K': return padded(date.hour % 12);
    case 'L': return padded((date.hour + 11) % 12 + 1);
    case 'N': return padded(date.minute);
    case 'S': return padded(date.second);
    default: return padded(date.millisecond);
    }
}

// The parts of a date, as the words and numbers of a free text give them one by one.
class DateParts {
public:
    void takeWord(QStringView word);

    // `next` is the character behind the number. False means that the number has no place, which ends the reading.
    bool takeNumber(double number, QChar next);

    std::optional<double> instant() const;

private:
    // Fills a part that is still empty and tells whether it did, so a chain of || hands the number
    // to the first free part.
    static bool fill(std::optional<double>& part, double number) { return !part && (part = number).has_value(); }

    std::optional<double> m_year, m_month, m_day, m_hour, m_minute, m_second;
};

void DateParts::takeWord(QStringView word)
{
    const auto is = [&](QStringView key) { return word.compare(key, Qt::CaseInsensitive) == 0; };
    // An hour that is not yet known fails these comparisons, so AM and PM count only behind it. 12
    // PM stays 12, and 12 AM becomes 0.
    if (is(u"PM") && m_hour >= 1 && m_hour <= 11)
        *m_hour += 12;
    if (is(u"AM") && m_hour == 12)
        m_hour = 0;
    for (int month = 1; const QStringView name : MONTHS) {
        if (is(name) || is(name.first(SHORT_NAME)))
            fill(m_month, month);
        ++month;
    }
}

bool DateParts::takeNumber(double number, QChar next)
{
    if (number >= 70)
        return QStringView(u" ,./-").contains(next) && fill(m_year, number < 100 ? 1900 + number : number);
    if (QStringView(u"/-.").contains(next))
        return fill(m_month, number) || fill(m_day, number);
    if (next == u':')
        return fill(m_hour, number) || fill(m_minute, number);
    // In `3/14/24 10:20:30`, 24 finds the day taken and, the month being known, becomes 2024,
    // while 30 finds the minute taken and becomes the second.
    return (m_hour && fill(m_minute, number)) || (m_minute && fill(m_second, number)) || fill(m_day, number)
           || (m_month && fill(m_year, 2000 + number));
}

std::optional<double> DateParts::instant() const
{
    if (!m_year || !m_month || !m_day)
        return std::nullopt;
    const double instant = Calendar::localInstant(*m_year, *m_month, *m_day, m_hour.value_or(0), m_minute.value_or(0),
                                                  m_second.value_or(0));
    // Turned back into fields, a date that does not exist, such as February 30, cannot show the
    // month and day that were asked for.
    const auto built = Calendar::localFields(instant);
    if (!built || built->month != m_month || built->day != m_day)
        return std::nullopt;
    return instant;
}

} // namespace

ZunDateFormatter::ZunDateFormatter(QString formatString) : m_formatString(std::move(formatString))
{
    for (qsizetype i = 0; i < m_formatString.size(); ++i) {
        const char16_t letter = m_formatString.at(i).unicode();
        if (!PATTERN_LETTERS.contains(QChar(letter)))
            continue;
        // Runs are entered in pattern order, which format() relies on. `DD/MM` gives D from 0 to 2
        // and M from 3 to 5, ends exclusive.
        const auto run = std::ranges::find(m_runs, letter, &Run::letter);
        if (run == m_runs.end()) {
            m_runs.push_back({letter, i, i + 1});
        } else if (run->end == i) {
            ++run->end;
        } else {
            m_runs.clear();
            return;
        }
    }
}

ZunDateFormatter ZunDateFormatter::forScriptPattern(const QString& pattern)
{
    return ZunDateFormatter(javaDateFormatToFormatter(pattern));
}

QString ZunDateFormatter::javaDateFormatToFormatter(QString pattern)
{
    constexpr QStringView FROM = u"ydFaHkhmsS";
    constexpr QStringView INTO = u"YDEAJHLNS0";
    // One pass replaces each letter once. Separate replacements would turn k into H and then that
    // H into J.
    for (QChar& letter : pattern) {
        if (const qsizetype position = FROM.indexOf(letter); position >= 0)
            letter = INTO[position];
    }
    return pattern;
}

QString ZunDateFormatter::format(double instant) const
{
    const auto date = Calendar::localFields(instant);
    if (!date || m_runs.empty())
        return {};

    const QStringView pattern = m_formatString;
    QString text;
    qsizetype copied = 0;
    for (const Run& run : m_runs) {
        text += pattern.sliced(copied, run.begin - copied);
        text += extractTokenDate(*date, run.letter, run.end - run.begin);
        copied = run.end;
    }
    return text.append(pattern.sliced(copied));
}

QString ZunDateFormatter::format(const QString& text) const
{
    const auto instant = parseDateString(text);
    return instant ? format(*instant) : QString();
}

std::optional<double> ZunDateFormatter::parseDateString(QString text)
{
    // The zone is cut out, or the digits of `+0100` could be taken for a part of the date. The
    // time counts as local whichever zone was named.
    static const QRegularExpression zone("(GMT|UTC)([+-][0-9]{4} )?", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression wordOrNumber("[A-Za-z]+|[0-9]+");
    // The blank gives the last number a character behind it, which the loop reads.
    text.remove(zone).append(u' ');

    DateParts parts;
    for (const QRegularExpressionMatch& match : wordOrNumber.globalMatch(text)) {
        const QStringView token = match.capturedView();
        // A number without a place ends the loop, but the parts found before it can still make a
        // date.
        if (!Ascii::isDigit(token.front().unicode()))
            parts.takeWord(token);
        else if (!parts.takeNumber(token.toDouble(), text.at(match.capturedEnd())))
            break;
    }
    return parts.instant();
}

} // namespace zun
