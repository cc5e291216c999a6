// The text rules of the numeric fields and the calculator's arithmetic, without any widget.

#include "gui/field/DateRules.h"
#include "gui/field/NumberRules.h"
#include "gui/field/ZunCalculator.h"
#include "misc/Calendar.h"
#include "parse/node/value/Values.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zun::test {
namespace {

using Calendar::localInstant;

// Decimals past the limit are cut, not rounded: 0.999 becomes "0.99". The cut must still work on
// the shortest decimal form, since 0.7 + 0.1 is stored just below 0.8 and would otherwise show
// "0.79".
TEST(NumberRules, ShowsPlainNumbers)
{
    const std::tuple<double, int, QString> cases[] = {
        {1234.5, 2, "1234.50"},
        {-0.5, 2, "-0.50"},
        {1.15, 2, "1.15"},
        {7, 0, "7"},
        {2500000000.18, 2, "2500000000.18"},
        {0.1, 20, "0.10000000000000000000"},
        {1e21, 0, "1000000000000000000000"},
        {0.999, 2, "0.99"},
        {0.7 + 0.1, 2, "0.80"},
        {NAN, 2, "NaN"},
    };
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(NumberRules{.decimals = decimals}.formatNumber(value), text);
    // Padding to INT_MAX decimals would need two billion characters, so the rule has to cap the
    // decimals itself.
    EXPECT_LT(NumberRules{.decimals = INT_MAX}.formatNumber(-NumberRules::INFINITE).size(), 1000);
}

TEST(NumberRules, ReadsNumbers)
{
    // Characters that don't fit are skipped and the digits around them join up: "1e3" reads as 13.
    // The first point counts, and a minus counts ahead of the digits. Text without a digit gives
    // defVal, here 42.
    const std::pair<QString, double> cases[] = {
        {"$1,234.50", 1234.5}, {"$-1,234.50", -1234.5}, {"12.3.4", 12.34}, {"-.5", -0.5}, {"5.", 5},
        {"--5", -5},           {"12-3", 123},           {"1e3", 13},       {"abc", 42},   {"-.", 42},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberRules{.defVal = 42}.parseNum(text), value) << qPrintable(text);
}

TEST(NumberRules, ReadsTimes)
{
    // Parts are hours, minutes and seconds from the left, so "90" is 90 * 3600 = 324000. A
    // trailing colon is fine, but an empty part with another after it makes the time invalid. In
    // "1.5: 2:5:9" the fraction and the fourth part are dropped: 3600 + 120 + 5 = 3725.
    const std::pair<QString, std::optional<double>> cases[] = {
        {"1:30", 5400},      {"12:", 43200}, {"90", 324000}, {"1:2:", 3720}, {"1.5: 2:5:9", 3725}, {"0x10", 0},
        {"-1:-2:-5", -3725}, {":30", {}},    {"1::5", {}},   {"1:2:x", {}},  {"noon", {}},
    };
    for (const auto& [text, seconds] : cases)
        EXPECT_EQ(NumberRules::parseTime(text), seconds) << qPrintable(text);
}

TEST(NumberRules, HoldsValuesInsideTheBounds)
{
    // Columns: default, typed value, result, warning. The value is cut to two decimals before it
    // is compared, so 100.004 passes as 100. A default outside the bounds replaces the bound as
    // the reset value: with default -1, typing -3 gives -1, while -1 itself passes without a
    // warning.
    const std::tuple<double, double, double, QString> cases[] = {
        {0, 0.125, 0.12, ""},
        {0, 100.004, 100, ""},
        {0, -5, 0, "Value -5.00 less than allowed min (now reset to the minimum value)."},
        {-1, -1, -1, ""},
        {-1, -3, -1, "Value -3.00 less than allowed min (now reset to the default value)."},
        {0, 1000, 100, "Value 1000.00 greater than allowed max (now reset to the maximum value)."},
        {200, 200, 200, "Value 200.00 greater than allowed max (now reset to the default value)."},
    };
    for (const auto& [defVal, typed, value, warning] : cases) {
        const auto bounded = NumberRules{.maxVal = 100, .defVal = defVal}.enforceDefMinMax(typed);
        EXPECT_EQ(bounded.value, value);
        EXPECT_EQ(bounded.warning, warning);
    }
}

TEST(DateRules, ReadsDatesInThePatternsOrder)
{
    const double fifth = localInstant(2020, 1, 5);
    // The pattern supplies the order of the parts, not their separators or length. Two-digit years
    // turn at 30: 29 is 2029, 30 is 1930. "05/01/2020" read year first is 20 January 2005, with
    // the left-over "20" as the hour. Day 31 of February and hour 25 roll over, but month 13, day
    // 32 and the years 1899 and 3001 give no date.
    const std::tuple<QString, QString, std::optional<double>> cases[] = {
        {"yyyy-MM-dd", "2020-1-5", fifth},
        {"yyyy-MM-dd", "20-jAN-05", fifth},
        {"yyyy-MM-dd", "20200105", fifth},
        {"dd/MM/yyyy", "5.1.2020", fifth},
        {"MMM d, yyyy", "Jan 5, 2020", fifth},
        {"dd/MM/yyyy HH:mm", "5/1/29", localInstant(2029, 1, 5)},
        {"yyyy-MM-dd", "30-01-05", localInstant(1930, 1, 5)},
        {"yyyy-MM-dd", "05/01/2020", localInstant(2005, 1, 20, 20)},
        {"yyyy-MM-dd", "2021-02-31", localInstant(2021, 3, 3)},
        {"yyyy-MM-dd", "2020-01-04 25:61:01.5999", localInstant(2020, 1, 5, 2, 1, 1, 5)},
        {"(dd/MM/yyyy)", "2020-1-5", localInstant(2020, 5, 1)},
        {"MMMM d, yyyy", "January 5, 2020", {}},
        {"yyyy-MM-dd", "2020-13-01", {}},
        {"yyyy-MM-dd", "2020-01-32", {}},
        {"yyyy-MM-dd", "1899-01-01", {}},
        {"yyyy-MM-dd", "3001-01-01", {}},
        {"yyyy-MM-dd", "2020-Foo-01", {}},
    };
    for (const auto& [pattern, text, date] : cases)
        EXPECT_EQ(parseDate(text, pattern), date) << qPrintable(text);
}

TEST(DateRules, ALimitHoldsDaysAndRanges)
{
    const auto at = [](int day, int hour = 0) { return localInstant(2024, 3, day, hour); };
    const auto date = [&](int day) -> Value { return make<DateNode>(at(day, 15)); };
    // The entries are made at 15:00 but compared by their midnight. The range therefore runs from
    // 00:00 on the 10th to 00:00 on the 20th, and 01:00 on the 20th is outside. A list with one
    // date, or with a second element that is no date, allows nothing.
    const auto entries =
        make<VectorNode>(NodeList{PairNode::list({date(10), date(20)}), date(25), PairNode::list({date(1)}),
                                  PairNode::list({date(2), TrueNode::self})});
    const DateLimit limit(*entries);
    for (const double inside : {at(10), at(19, 23), at(20), at(25)})
        EXPECT_TRUE(limit.withinLimit(inside));
    for (const double outside : {at(1), at(2), at(9, 23), at(20, 1), at(25, 1)})
        EXPECT_FALSE(limit.withinLimit(outside));
}

TEST(Calculator, WorksFromLeftToRight)
{
    // There is no operator precedence: 2+3*4 is (2+3)*4 = 20.
    const std::pair<QString, QString> cases[] = {
        {"2+3*4", "20"},        {"7/2", "3.5"}, {"-3*-2", "6"}, {"0.1+.2", "0.30000000000000004"},
        {"1/10000000", "1e-7"}, {"5.-1", "4"},  {".", "NaN"},   {"", ""},
    };
    for (const auto& [text, result] : cases)
        EXPECT_EQ(ZunCalculator::calculate(text), result);
    // Results are not all valid input: "1e-7" is a possible result above, yet it is refused here.
    for (const QString text : {"5/0", "--3", "2 + 3", "1.2.3", "+5", "2+", "2*-", "1e-7", "ERROR"})
        EXPECT_EQ(ZunCalculator::calculate(text), "ERROR") << qPrintable(text);
}

} // namespace
} // namespace zun::test
