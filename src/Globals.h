// The language version, the limits that several layers share, and the vocabulary: code compares and writes names
// through these constants. They are ordinary statics, so no other static initialiser may read them.
#pragma once

#include <QString>

#include <optional>

namespace zun::Globals {

inline constexpr int ZUN_MAJOR_VERSION = 4;
inline constexpr int ZUN_MINOR_VERSION = 17;

inline constexpr int AMF_REQUEST_TIMEOUT = 60 * 60; // seconds
inline constexpr int DEFAULT_IMAGE_WIDTH = 600;
inline constexpr int DEFAULT_IMAGE_HEIGHT = 400;
inline constexpr int DEFAULT_COMP_HEIGHT = 21;
inline constexpr int DEFAULT_GUI_TIMER_DELAY = 10 * 1000; // milliseconds
inline constexpr int SHOWABLE_ZIP_MSG_SIZE = 256;
inline constexpr unsigned TABLE_ROW_BG_COLOR_ODD_DEFAULT = 0xF7F7F7;

// Scripts set these two through the reflection bridge, to any number.
inline int DEFAULT_TAB_SIZE = 4;
inline int MAX_OUTPUT_COLS = 120;

// The server's first reply sets these two.
inline int defaultMinZip = 1024;
inline std::optional<QString> bootClientIP;

inline bool booted = false;
inline int uniqueCounter = 0; // numbers the classes that lack a name

#define WORD(constant, text) extern const QString constant;
#include "Vocabulary.inc"
#undef WORD

extern const QString PLATFORM_VERSION;

QString getZunVersion();

// The vocabulary constant that scripts know by this name, such as "X_TITLE" or "NULL"; null when there is none.
const QString* findWord(const QString& constant);

} // namespace zun::Globals
