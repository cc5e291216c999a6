/*
 * Reads dates as people type them and tests dates against permitted days. parseDate() takes only
 * the order of year, month and day from the pattern, then lets a PartReader consume the text from
 * left to right, so the parts must be asked for in the order in which they stand. DateLimit
 * compares whole days, its bounds being stripped of their time by getPureDateVal().
 */
#include "gui/field/DateRules.h"

#include "misc/Ascii.h"
#include "misc/Calendar.h"
#include "parse/node/value/Values.h"

namespace zun {

namespace {

constexpr int DATE_GROUPS = 3;

// The day stands in whichever group holds neither.
struct PartOrder {
    int year = 0;
    int month = 1;
};

// For "dd.MM.yyyy" the month is in group 1 and the year in group 2, which leaves group 0 for the
// day.
PartOrder orderOf(QStringView pattern)
{
    PartOrder order;
    int group = 0;
    bool inGap = false;
    for (const QChar c : pattern) {
        const bool gap = !QStringView(u"yYMdD").contains(c);
        // The exchange yields the state before this character, so only the first character of a
        // gap ends a group and " - " counts once. Reading stops behind the third group, so a time
        // in the pattern cannot change the order.
        if (!std::exchange(inGap, gap) && gap && ++group == DATE_GROUPS)
            break;
        if (c == u'y' || c == u'Y')
            order.year = group;
        else if (c == u'M')
            order.month = group;
    }
    return order;
}

// Each part is 0 where the text does not have it.
class PartReader {
public:
    explicit PartReader(QStringView text) : m_rest(text) {}

    // Without a digit the run is empty, and converting it gives 0.
    int number(int mostDigits) { return take(Ascii::isDigit, mostDigits).toInt(); }

    int year()
    {
        const int year = number(4);
        // Short years fall between 1930 and 2029: 30 becomes 1930 and 29 becomes 2029. From 100 on
        // the number stands as it is.
        return year >= 100 ? year : year + (year >= 30 ? 1900 : 2000);
    }

    int month()
    {
        if (lengthOfRun(Ascii::isLetter, 1) == 0)
            return number(2);
        const QStringView word = take(Ascii::isLetter, 3);
        for (int month = 1; const char* name : MONTH_NAMES) {
            if (word.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return month;
            ++month;
        }
        // An unknown word gives 0, which parseDate() refuses.
        return 0;
    }

private:
    // Counts the leading characters that belong, looking at no more than `most` of them; fewer may
    // be left.
    qsizetype lengthOfRun(bool (*belongs)(int), qsizetype most) const
    {
        const QStringView start = m_rest.left(most);
        return std::ranges::find_if_not(start, belongs, [](QChar c) { return c.unicode(); }) - start.begin();
    }

    // Also skips the separators behind the run.
    QStringView take(bool (*belongs)(int), qsizetype most)
    {
        // The limit on the length also separates parts that are written together: with
        // "yyyy-MM-dd", "20240315" is read as 2024, 3 and 15.
        const QStringView run = m_rest.first(lengthOfRun(belongs, most));
        m_rest = m_rest.sliced(run.size());
        m_rest = m_rest.sliced(lengthOfRun([](int c) { return !Ascii::isZunIdentifierPart(c); }, m_rest.size()));
        return run;
    }

    // Only a view, so the text must outlive the reader.
    QStringView m_rest;
};

} // namespace

std::optional<double> parseDate(QStringView text, QStringView pattern)
{
    const PartOrder order = orderOf(pattern);
    PartReader reader(text);
    int year = 0;
    int month = 0;
    int day = 0;
    for (int group = 0; group < DATE_GROUPS; ++group) {
        if (group == order.year)
            year = reader.year();
        else if (group == order.month)
            month = reader.month();
        else
            day = reader.number(2);
    }
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1900 || year > 3000)
        return std::nullopt;
    // A time is optional, and missing parts count as 0. Each read is a statement of its own
    // because C++ does not fix the order in which arguments are evaluated; only the last read may
    // stand in the call. There, 250 gives 0.25.
    const int hour = reader.number(2);
    const int minute = reader.number(2);
    const int second = reader.number(2);
    return Calendar::localInstant(year, month, day, hour, minute, second, reader.number(8) / 1000.0);
}

double getPureDateVal(double date)
{
    const auto local = Calendar::localFields(date);
    // NAN compares false with everything, so a date without local fields lies in no range.
    return local ? Calendar::localInstant(local->year, local->month, local->day) : NAN;
}

// An element is either a date, which becomes a range of one day, or a list whose first two
// elements are the bounds. Empty lists and elements of other kinds add no range.
DateLimit::DateLimit(const VectorNode& limit)
{
    for (const Value& element : limit.getVector()) {
        const auto* range = element->as<PairNode>();
        if (range && !range->getTail())
            continue;
        const auto* first = (range ? range->getHead() : element)->as<DateNode>();
        const auto* last = range ? range->getTail()->getHead()->as<DateNode>() : first;
        if (first && last)
            m_ranges.emplace_back(getPureDateVal(first->getTime()), getPureDateVal(last->getTime()));
    }
}

bool DateLimit::withinLimit(double date) const
{
    // Both bounds count as inside, and without ranges no date is. The bounds carry no time, so
    // `date` should come from getPureDateVal() as well: an afternoon on the last day would lie
    // behind the bound.
    return std::ranges::any_of(m_ranges, [date](auto range) { return range.first <= date && date <= range.second; });
}

} // namespace zun
