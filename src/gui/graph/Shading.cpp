/*
 * Makes the gradient brushes for bars and discs, and picks colours that stand out from what lies
 * behind them.
 */
#include "gui/graph/Shading.h"

#include "platform/window/Theme.h"

namespace zun::Shading {

namespace {

// QColor::lighter() would leave black, the default colour, without any shading.
QBrush shaded(QGradient gradient, const QColor& colour)
{
    const QColor opaque(colour.rgb());
    // Coordinates are now fractions of the filled shape, so one brush suits shapes of any size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setStops({{0, Theme::mix(opaque, Qt::white, 0.2)}, {1, Theme::mix(opaque, Qt::black, 0.5)}});
    return gradient;
}

} // namespace

QBrush createGradientBrush(const QColor& colour, Qt::Orientation bar)
{
    // Runs from the middle to 1.5, so the edge at 1 is halfway to the dark stop. The reflection
    // shades the other half alike.
    QLinearGradient gradient({0.5, 0.5}, bar == Qt::Vertical ? QPointF(1.5, 0.5) : QPointF(0.5, 1.5));
    gradient.setSpread(QGradient::ReflectSpread);
    return shaded(gradient, colour);
}

QBrush createRadialGradientBrush(const QColor& colour)
{
    return shaded(QRadialGradient(0.5, 0.5, 0.5), colour);
}

QColor getBlackOrWhiteOn(const QColor& colour)
{
    // Pure green gives 0.59 and takes black text, pure red 0.3 and takes white.
    const double luminance = 0.3 * colour.redF() + 0.59 * colour.greenF() + 0.11 * colour.blueF();
    return luminance <= 0.5 ? Qt::white : Qt::black;
}

QColor getGridColor(const QColor& background)
{
    return background.rgb() == QColor(Qt::white).rgb() ? Theme::DIVIDER : QColor(Qt::white);
}

} // namespace zun::Shading
