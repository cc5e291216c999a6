#include "gui/slider/ZunSlider.h"

#include <QStyleOption>
#include <QToolTip>
#include <QWheelEvent>

namespace zun {

namespace {

constexpr int STEPS = 10;
constexpr int MOST_MARKS = 100;
constexpr int PREFERRED_LENGTH = 160;

} // namespace

ZunSlider::ZunSlider() : QSlider(Qt::Horizontal)
{
    setRange(0, 100);
    spaceTicks();
    connect(this, &QSlider::actionTriggered, this, &ZunSlider::snapKnob);
    connect(this, &QSlider::sliderPressed, this, &ZunSlider::showValueTip);
    connect(this, &QSlider::valueChanged, this, &ZunSlider::showValueTip);
    connect(this, &QSlider::sliderReleased, this, &QToolTip::hideText);
}

void ZunSlider::showScale()
{
    setTickPosition(TicksBelow);
    applySpacing();
}

void ZunSlider::spaceTicks()
{
    m_spacing = int(std::max<qint64>(span() / STEPS, 1));
    applySpacing();
}

QSize ZunSlider::sizeHint() const
{
    const QSize length = orientation() == Qt::Horizontal ? QSize(PREFERRED_LENGTH, 0) : QSize(0, PREFERRED_LENGTH);
    return QSlider::sizeHint().expandedTo(length);
}

void ZunSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    if (change == SliderRangeChange)
        applySpacing();
}

// A wheel that passes over a form is meant to scroll it.
void ZunSlider::wheelEvent(QWheelEvent* event)
{
    hasFocus() ? QSlider::wheelEvent(event) : event->ignore();
}

// The range may have grown since the spacing was chosen, and the style would draw millions of marks.
void ZunSlider::applySpacing()
{
    setTickInterval(int(m_spacing * (span() / m_spacing / (MOST_MARKS + 1) + 1)));
    setPageStep(m_spacing);
    setSingleStep(hasScale() ? m_spacing : 1);
}

// The far end counts as a mark, wherever it lies.
void ZunSlider::snapKnob()
{
    if (!hasScale())
        return;
    const qint64 position = sliderPosition();
    const qint64 before = position - (position - minimum()) % m_spacing;
    const qint64 after = std::min<qint64>(before + m_spacing, maximum());
    setSliderPosition(int(position - before < after - position ? before : after));
}

void ZunSlider::showValueTip()
{
    if (!hasScale() || !isSliderDown())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect knob = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QToolTip::showText(mapToGlobal(knob.center()), QString::number(value()), this);
}

} // namespace zun
