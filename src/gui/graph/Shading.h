// The colours and brushes that the graphs share. A brush fits itself to whatever it fills.
#pragma once

#include <QBrush>

namespace zun::Shading {

inline constexpr QColor GRAY{0x98, 0xa1, 0xae};

// Lit along the middle of a bar that runs in this direction, and darker towards its two sides.
QBrush createGradientBrush(const QColor& colour, Qt::Orientation bar = Qt::Vertical);

// Lit at the centre.
QBrush createRadialGradientBrush(const QColor& colour);

// The colour for a text that lies on this one.
QColor getBlackOrWhiteOn(const QColor& colour);

QColor getGridColor(const QColor& background);

} // namespace zun::Shading
