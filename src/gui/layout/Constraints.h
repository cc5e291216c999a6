// What a child can be added with to tell a layout manager where it belongs. A manager ignores the kinds of the others.
#pragma once

#include <QMargins>
#include <QString>

#include <memory>
#include <variant>

namespace zun {

enum class BorderSide { Center, North, South, East, West };

struct GridBagConstraints {
    // As a position: after the previous child. As a span: up to the next-to-last column or row.
    static constexpr int RELATIVE = -1;
    // As a span: up to the last column or row, which ends the current run of children.
    static constexpr int REMAINDER = 0;

    enum Fill { NONE, BOTH, HORIZONTAL, VERTICAL };
    enum Anchor { CENTER = 10, NORTH, NORTHEAST, EAST, SOUTHEAST, SOUTH, SOUTHWEST, WEST, NORTHWEST };

    int gridx = RELATIVE;
    int gridy = RELATIVE;
    int gridwidth = 1;
    int gridheight = 1;
    double weightx = 0;
    double weighty = 0;
    Anchor anchor = CENTER;
    Fill fill = NONE;
    QMargins insets;
};

// Shared with its maker, whose later changes count from the next layout pass on.
using GridBagCell = std::shared_ptr<GridBagConstraints>;

struct CardName {
    QString name;

    bool operator==(const CardName&) const = default;
};

// A width or height of 0 or less stands for the child's preferred one.
struct ExplicitConstraints {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ExplicitConstraints&) const = default;
};

using Constraint = std::variant<std::monostate, BorderSide, GridBagCell, CardName, ExplicitConstraints>;

} // namespace zun
