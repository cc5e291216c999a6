// What the tags share beside their base classes: colour texts, the pointer, and a little geometry.
#pragma once

#include "parse/node/AbsNode.h"

#include <QColor>
#include <QRect>

#include <optional>

namespace zun {

class GuiComp;

namespace GuiUtil {

// The colour of the text in input fields, lists and cells.
inline constexpr QColor FIELD_FOREGROUND{0x00, 0x00, 0xb2};

// Reads "#rrggbb" or "0xrrggbb"; in a longer text the top byte is the opacity. These are numbers, so "#fff" is
// 0x000fff. A text without digits gives white. Faults are reported only when there is an environment.
QColor parseColor(Env* env, Location location, const AbsNode& value);

// Whether parseColor() finds no fault with the text.
bool isColor(const QString& text);

// "0xrrggbb", without the opacity.
QString mkColorString(const QColor& colour);

// Null for the null value and, after a report, for whatever else is no component.
GuiComp* getGuiComp(Env& env, Location location, AbsNode& value);

// Shows this pointer all over the program, in place of the one shown before; nothing brings the usual one back.
void setCompCursor(std::optional<Qt::CursorShape> shape);

// The nearest pixel inside the bounds.
QPoint pullInPt(const QRect& bounds, const QPoint& point);

// Moved, with its size unchanged, so that it lies inside the bounds; one that starts before them starts with them.
QRect pullInRect(const QRect& bounds, const QRect& rect);

} // namespace GuiUtil
} // namespace zun
