// The widget of a panel: transparent unless it is given a colour, or a gradient that it asks for at every paint.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace zun {

struct GradientFill {
    enum class Kind { Horizontal, Vertical, Radial };

    Kind kind;
    QColor from; // at the left, at the top or in the centre
    QColor to;
};

class ZunPanel final : public QWidget {
public:
    std::function<std::optional<GradientFill>()> fill;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zun
