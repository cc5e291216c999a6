// The look of the whole program: one style, one palette and one font.
//
// There are no style sheets. They cascade and override palettes, and scripts colour their widgets through palettes.
#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>

class QAbstractButton;
class QFrame;
class QScrollBar;

namespace zun::Theme {

inline constexpr QColor DESKTOP{0xe2, 0xe6, 0xec}; // behind all windows
inline constexpr QColor WINDOW{0xf5, 0xf6, 0xf8};  // panels and dialogs
inline constexpr QColor SURFACE{0xff, 0xff, 0xff}; // fields, lists, menus and buttons
inline constexpr QColor STRIPE{0xf7, 0xf9, 0xfb};  // every other row
inline constexpr QColor TEXT{0x1d, 0x24, 0x30};
inline constexpr QColor MUTED_TEXT{0x5d, 0x68, 0x78};
inline constexpr QColor DISABLED_TEXT{0x98, 0xa1, 0xae};
inline constexpr QColor OUTLINE{0xbf, 0xc6, 0xd0}; // around what can be used
inline constexpr QColor DIVIDER{0xdc, 0xe0, 0xe6}; // between areas
inline constexpr QColor ACCENT{0x2b, 0x6c, 0xdb};  // focus, selection and the main button
inline constexpr QColor DANGER{0xd9, 0x36, 0x36};
inline constexpr QColor CAUTION{0xf0, 0xa8, 0x1c};

inline constexpr qreal CORNER_RADIUS = 4;
inline constexpr int SCROLL_BAR_SIZE = 25;

// Gives the application its style, palette and normal font. The program window does this when it is made.
void install();

// Font sizes are pixels everywhere (QFont::pixelSize), like every other length that a script deals in.
void setLargeFont(bool large);
QFont font();

// The colour that lies `share` (0 to 1) of the way from one colour to another.
QColor mix(const QColor& from, const QColor& to, qreal share);

// Fills a button with the accent colour, as the main choice of its window.
void emphasise(QAbstractButton& button);

// Whether the end buttons of a scroll bar are bare arrows, without the rules that set them off.
void setPlainButtons(QScrollBar& bar, bool plain);
bool hasPlainButtons(const QWidget& bar);

// The room that a frame without a shape keeps free around its contents.
void setFrameInsets(QFrame& frame, const QMargins& insets);
QMargins frameInsets(const QWidget& frame);

} // namespace zun::Theme
