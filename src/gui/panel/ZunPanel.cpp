/*
 * Fills the whole panel with the gradient that fill returns, and draws nothing when fill is unset
 * or returns none.
 */
#include "gui/panel/ZunPanel.h"

#include <QPainter>

namespace zun {

namespace {

// In shares of the panel's width and height.
QGradient gradientOf(GradientFill::Kind kind)
{
    switch (kind) {
    case GradientFill::Kind::Horizontal: return QLinearGradient(0, 0, 1, 0);
    case GradientFill::Kind::Vertical: return QLinearGradient(0, 0, 0, 1);
    case GradientFill::Kind::Radial: break;
    }
    // At 200 by 100 this is an ellipse touching all four sides, with the last colour beyond it.
    return QRadialGradient(0.5, 0.5, 0.5);
}

} // namespace

void ZunPanel::paintEvent(QPaintEvent*)
{
    const std::optional<GradientFill> wanted = fill ? fill() : std::nullopt;
    if (!wanted)
        return;
    QGradient gradient = gradientOf(wanted->kind);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    // QColor ignores the alpha in a QRgb, so both ends are opaque.
    gradient.setStops({{0, QColor(wanted->from.rgb())}, {1, QColor(wanted->to.rgb())}});
    QPainter(this).fillRect(rect(), gradient);
}

} // namespace zun
