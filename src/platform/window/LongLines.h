// Qt lays a paragraph out as a whole, and one long word in a time that grows with the square of its length. The views
// that only show a text, such as the log and the messages, therefore get it with its overlong lines broken.
#pragma once

#include <QString>

namespace zun {

inline constexpr qsizetype LONGEST_SHOWN_LINE = 4096;

// `column` is the length of the line that the text continues.
QString withLongLinesBroken(QStringView text, qsizetype column = 0);

} // namespace zun
