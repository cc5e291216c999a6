/*
 * Keeps the limits and the value in a hidden slider, and hands them to the style through
 * initStyleOption(). A change only asks for a repaint, so several in a row can share one.
 */
#include "gui/slider/ZunProgressBar.h"

#include <QStyleOption>

namespace zun {

namespace {

constexpr int PREFERRED_LENGTH = 160;
constexpr int PADDING = 6;

} // namespace

ZunProgressBar::ZunProgressBar() : m_range(new QAbstractSlider(this))
{
    // As a child widget the slider would otherwise appear together with the bar.
    m_range->hide();
    m_range->setRange(0, 100);
    connect(m_range, &QAbstractSlider::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_range, &QAbstractSlider::rangeChanged, this, qOverload<>(&QWidget::update));
}

void ZunProgressBar::setText(const QString& text)
{
    m_text = text;
    // The text counts towards the preferred length, so the layout has to ask again.
    updateGeometry();
    update();
}

void ZunProgressBar::setIndeterminate(bool indeterminate)
{
    m_indeterminate = indeterminate;
    update();
}

QSize ZunProgressBar::sizeHint() const
{
    const QSize lying(std::max(PREFERRED_LENGTH, fontMetrics().horizontalAdvance(m_text) + 2 * PADDING),
                      fontMetrics().height() + PADDING);
    return orientation() == Qt::Horizontal ? lying : lying.transposed();
}

// For the style a range from 0 to 0 means indeterminate.
void ZunProgressBar::initStyleOption(QStyleOptionProgressBar* option) const
{
    QProgressBar::initStyleOption(option);
    // A slider range from 0 to 0 is passed on as 0 to 1 with the value 0, which gives an empty
    // bar.
    const bool isZeroRange = m_range->minimum() == 0 && m_range->maximum() == 0;
    option->minimum = m_indeterminate ? 0 : m_range->minimum();
    option->maximum = m_indeterminate ? 0 : isZeroRange ? 1 : m_range->maximum();
    option->progress = m_range->value();
}

} // namespace zun
