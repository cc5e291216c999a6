// The pop-up of a time field: a list each for hour, minute and second, which wrap round without carrying.
#pragma once

#include "gui/field/FieldPopup.h"

class QComboBox;

namespace zun {

class ZunClock final : public FieldPopup {
public:
    ZunClock();

    // In seconds of the day. A later hour shows as 23, and a negative time as midnight.
    int getValue() const;
    void setValue(int seconds);

    void enableHour(bool enabled);

private:
    struct Column {
        QWidget* up;
        QComboBox* list;
        QWidget* down;
    };

    Column addColumn(int position, const QString& heading, int entries, int rowsShown);
    void showTimeAsTitle();

    Column m_hour;
    Column m_minute;
    Column m_second;
};

} // namespace zun
