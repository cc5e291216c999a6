// How a date field reads a typed date, and which dates its `limit` lets pass. Dates are instants, as in Calendar.h.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zun {

class VectorNode;

inline constexpr const char* MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Of the pattern only the order of year, month and day counts. A time may follow them. Parts that are too large for
// their month or day roll over; nothing is the answer for an invalid date.
std::optional<double> parseDate(QStringView text, QStringView pattern);

// Local midnight at the start of the date's day; NaN for an instant out of range.
double getPureDateVal(double date);

// The days of a `limit` vector, which holds dates and lists of a first and a last date, as it is at this moment.
class DateLimit {
public:
    explicit DateLimit(const VectorNode& limit);

    // The date is taken with its time of day, so of a range's last day only midnight passes.
    bool withinLimit(double date) const;

private:
    std::vector<std::pair<double, double>> m_ranges;
};

} // namespace zun
