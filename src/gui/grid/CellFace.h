// What one cell of a grid shows, with all its inherited properties settled. It is made for a paint and then dropped.
//
// A cell reaches beyond its bounds by the width of its border, so that neighbours share their lines. All lines are
// painted after all contents, or a neighbour without a border would cover one.
#pragma once

#include "gui/button/Caption.h"

#include <QColor>
#include <QFont>

class QWidget;

namespace zun {

struct CellFace {
    enum class Look { Label, Combo, Tick, TextArea };

    // A wider border is drawn as wide as this.
    static constexpr int WIDEST_BORDER = 20;

    Look look = Look::Label;
    Caption caption;
    bool ticked = false;
    bool enabled = true;
    bool outlined = false; // its border shows the focus
    QFont font;
    QColor foreground;
    QColor background;
    QColor edge;
    int border = 0;

    // The widget lends its style.
    void paintContent(QPainter& painter, const QRect& bounds, const QWidget& widget) const;
    void paintBorder(QPainter& painter, const QRect& bounds) const;
};

} // namespace zun
