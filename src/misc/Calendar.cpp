/*
 * Converts between instants and local calendar fields, with zone offsets taken from the C library.
 * One direction breaks an instant down with localtime_r. The other counts days by arithmetic, so
 * that parts out of range carry over, and then subtracts the offset. Both check the range before
 * the cast to time_t.
 */
#include "misc/Calendar.h"

#include <QDateTime>

#include <cmath>
#include <ctime>

namespace zun::Calendar {
namespace {

bool inRange(double instant)
{
    // Also false for NaN, which fails the comparison.
    return std::abs(instant) <= 1e8 * MILLISECS_PER_DAY;
}

std::tm localTime(double instant)
{
    // Rounding down keeps times before 1970 right: -1 ms falls in second -1, and localFields finds
    // millisecond 999 in it.
    const auto seconds = static_cast<std::time_t>(std::floor(instant / 1000));
    std::tm time{};
    localtime_r(&seconds, &time);
    return time;
}

double zoneOffsetAt(double instant)
{
    return 1000.0 * static_cast<double>(localTime(instant).tm_gmtoff);
}

// Counting years from March puts the leap day last.
double daysToFirstOfMonth(double year, double month)
{
    // January 2024 gives -1, so it counts as month 10 of 2023. Month 13 of 2024 gives 0 and month
    // 10 of 2024, which is January 2025.
    const double yearsCarried = std::floor((month - 3) / 12);
    const double y = year + yearsCarried;
    const double monthsSinceMarch = month - 3 - 12 * yearsCarried;
    const double leapDays = std::floor(y / 4) - std::floor(y / 100) + std::floor(y / 400);
    constexpr double DAYS_TO_1970 = 719468;
    return 365 * y + leapDays + std::floor((153 * monthsSinceMarch + 2) / 5) - DAYS_TO_1970;
}

// A clock reading that a change of zone offset skips or repeats is taken under the offset before the change.
double fromWallClock(double wallClock)
{
    const double before = zoneOffsetAt(wallClock - MILLISECS_PER_DAY);
    const double after = zoneOffsetAt(wallClock - before);
    // Suppose the offset goes from 1 to 2 hours at 2:00. The skipped reading 2:30 finds 2 as the
    // later offset, but 0:30 UTC still has 1, so the earlier offset is used and the result is 1:30
    // UTC.
    return wallClock - (zoneOffsetAt(wallClock - after) == after ? after : before);
}

} // namespace

double now()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch());
}

std::optional<Fields> localFields(double instant)
{
    if (!inRange(instant))
        return std::nullopt;
    const std::tm time = localTime(instant);
    const auto millisecond = static_cast<int>(instant - 1000 * std::floor(instant / 1000));
    return Fields{time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min,
                  time.tm_sec,         millisecond,     time.tm_wday, time.tm_yday};
}

double localInstant(double year, double month, double day, double hour, double minute, double second,
                    double millisecond)
{
    using std::trunc;
    const double days = daysToFirstOfMonth(trunc(year), trunc(month)) + trunc(day) - 1;
    const double time = ((trunc(hour) * 60 + trunc(minute)) * 60 + trunc(second)) * 1000 + trunc(millisecond);
    const double wallClock = days * MILLISECS_PER_DAY + time;
    return inRange(wallClock) ? fromWallClock(wallClock) : NAN;
}

} // namespace zun::Calendar
