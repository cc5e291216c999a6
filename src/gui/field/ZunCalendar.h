// The pop-up of a date field: one month as a grid of days. It works on a date of its own, whose time of day it keeps.
#pragma once

#include "gui/field/DateRules.h"
#include "gui/field/FieldPopup.h"
#include "misc/Calendar.h"

class QComboBox;
class QLabel;

namespace zun {

class ZunCalendar final : public FieldPopup {
public:
    ZunCalendar();

    // Takes effect with the next setDate().
    void setLimit(std::optional<DateLimit> limit) { m_limit = std::move(limit); }

    // Nothing, like an instant out of range, is the present moment.
    void setDate(std::optional<double> date);
    double getDate() const { return m_date; }

private:
    class DayCell;

    void addControls();
    void addDayPanel();

    // A day that the month lacks carries into the next.
    void moveTo(int year, int month, int day);
    void layOutDays();
    bool isAllowed(int day) const;

    std::optional<DateLimit> m_limit;
    double m_date = 0;
    Calendar::Fields m_local{}; // of m_date

    QStringList m_weekDayNames;
    QLabel* m_dayLabel = nullptr;
    QComboBox* m_monthList = nullptr;
    QLabel* m_yearLabel = nullptr;
    std::vector<DayCell*> m_cells; // row by row
};

} // namespace zun
