// A slider that can have a scale: tick marks, a knob that snaps to them, and a tip with the value while it is dragged.
// Only the user's moves snap; a value that is set stays as it is.
#pragma once

#include <QSlider>

namespace zun {

class ZunSlider final : public QSlider {
public:
    ZunSlider();

    void showScale();

    // Divides the present range into ten steps.
    void spaceTicks();

    QSize sizeHint() const override;

protected:
    void sliderChange(SliderChange change) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool hasScale() const { return tickPosition() != NoTicks; }
    qint64 span() const { return qint64(maximum()) - minimum(); }
    void applySpacing();
    void snapKnob();
    void showValueTip();

    int m_spacing = 1;
};

} // namespace zun
