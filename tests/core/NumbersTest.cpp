/*
 * Checks the conversions between doubles, text and 32-bit integers, and between local calendar
 * fields and instants in milliseconds. The calendar test sets its own time zone, so its numbers do
 * not depend on the machine's.
 */
#include "misc/Numbers.h"

#include "misc/Calendar.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zun {

TEST(Numbers, TextHasTheFewestDigitsAndSwitchesToAnExponentAtTheEdges)
{
    // Plain notation reaches down to 1e-6 and up to 1e20; 1.5e-7 and 1e21 already take an
    // exponent. 2^64 prints its shortest distinguishing digits, filled up with zeros.
    const std::pair<double, const char*> cases[] = {
        {-0.0, "0"},
        {-12.5, "-12.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {0x1p64, "18446744073709552000"},
        {1e21, "1e+21"},
        {5e-324, "5e-324"},
        {1e20, "100000000000000000000"},
        {-INFINITY, "-Infinity"},
        {NAN, "NaN"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberText(number), text);
}

TEST(Numbers, WrapToThirtyTwoBits)
{
    // The fraction is cut toward zero and the rest wraps modulo 2^32: 4294967297 is 2^32 + 1 and
    // gives 1. NaN and infinity give 0.
    const std::pair<double, int> cases[] = {{-7.9, -7},   {4294967297, 1},        {2147483648, INT_MIN},
                                            {1e300, 0},   {-2147483649, INT_MAX}, {NAN, 0},
                                            {INFINITY, 0}};
    for (const auto& [number, wrapped] : cases)
        EXPECT_EQ(toInt32(number), wrapped) << number;
}

TEST(Numbers, ReadingTakesTheLongestNumberAtTheStart)
{
    // The length tells how many characters were used. An exponent without digits is left unread,
    // so 3e+ uses one character; overflow gives infinity and underflow 0.
    const std::tuple<QString, double, int> cases[] = {{"12abc", 12, 2}, {"-.5e1x", -5, 5},        {"3e+", 3, 1},
                                                      {"+7.", 7, 3},    {"-1e999", -INFINITY, 6}, {"1e-999", 0, 6}};
    for (const auto& [text, value, length] : cases) {
        EXPECT_EQ(readNumber(text).value().value, value) << text.toStdString();
        EXPECT_EQ(readNumber(text).value().length, length);
    }
    for (const QString text : {"", "-", ".", "e5", " 1", "inf"})
        EXPECT_FALSE(readNumber(text));
}

TEST(Calendar, RollsOverAndCrossesClockChanges)
{
    // The zone is five hours behind UTC, with summer time from the second Sunday in March to the
    // first Sunday in November. tzset() makes the C library take up the new value.
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
    tzset();
    using Calendar::localInstant;
    constexpr double HOUR = 3600000;

    EXPECT_EQ(localInstant(1970, 1, 1), 5 * HOUR);
    // Month 15 of 2023 is March 2024, day 0 is the day before the 1st, February 29, and hour 25
    // leads on to 01:00 on March 1.
    EXPECT_EQ(localInstant(2023, 15, 0, 25), localInstant(2024, 3, 1, 1));
    EXPECT_EQ(localInstant(2024, -1, 1), localInstant(2023, 11, 1));
    EXPECT_EQ(localInstant(2024, 3, 10, 2, 30), localInstant(2024, 3, 10, 3, 30)) << "a skipped hour moves forward";
    EXPECT_EQ(localInstant(2024, 11, 3, 1, 30) - localInstant(2024, 11, 3), 1.5 * HOUR) << "the first of two";
    // The hour from 1 to 2 occurs twice that day, so noon is 13 hours after midnight.
    EXPECT_EQ(localInstant(2024, 11, 3, 12) - localInstant(2024, 11, 3), 13 * HOUR);
    EXPECT_TRUE(std::isnan(localInstant(1e9, 1, 1)));

    // One millisecond before local 1970 is negative in local time, so the fields must round down
    // to give 59 and 999 instead of negative parts.
    const Calendar::Fields before1970 = Calendar::localFields(5 * HOUR - 1).value();
    EXPECT_EQ(std::tuple(before1970.year, before1970.second, before1970.millisecond), std::tuple(1969, 59, 999));
}

} // namespace zun
