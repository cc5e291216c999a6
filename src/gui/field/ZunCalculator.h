// The pop-up of a number field. It calculates like a desk calculator: strictly from left to right.
#pragma once

#include "gui/field/FieldPopup.h"

class QLineEdit;

namespace zun {

class ZunCalculator final : public FieldPopup {
public:
    ZunCalculator();

    // Nothing is an empty display.
    void setValue(std::optional<double> value);

    // The number that the display begins with, calculated or not.
    std::optional<double> getValue() const;

    // What "=" makes of a display.
    static QString calculate(QStringView text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addKeypad();
    void pressKey(QChar caption);
    bool takeKey(const QKeyEvent& event);

    QLineEdit* m_display;
};

} // namespace zun
