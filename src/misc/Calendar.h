// Between instants (milliseconds since 1970, as a double) and the local calendar. Qt's date classes refuse parts out
// of range; here they roll over, as scripts expect: month 13 is next January and day 0 is the month before's last.
#pragma once

#include <optional>

namespace zun::Calendar {

inline constexpr double MILLISECS_PER_DAY = 86400000;

struct Fields {
    int year;
    int month; // 1 to 12
    int day;   // 1 to 31
    int hour;
    int minute;
    int second;
    int millisecond;
    int weekDay; // 0 is Sunday
    int yearDay; // 0 is 1 January
};

double now();

// Nothing for an instant that is not finite or lies more than 100 million days from 1970.
std::optional<Fields> localFields(double instant);

// The month counts from 1 and the year is taken as it is. Parts are truncated. NaN when the result is out of range.
double localInstant(double year, double month, double day, double hour = 0, double minute = 0, double second = 0,
                    double millisecond = 0);

} // namespace zun::Calendar
