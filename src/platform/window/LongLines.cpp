/*
 * Copies a text and puts in a line break wherever a line outgrows LONGEST_SHOWN_LINE.
 */
#include "platform/window/LongLines.h"

namespace zun {

QString withLongLinesBroken(QStringView text, qsizetype column)
{
    QString broken;
    broken.reserve(text.size());
    for (const QChar letter : text) {
        if (letter == u'\n') {
            column = 0;
        } else if (++column > LONGEST_SHOWN_LINE && !letter.isLowSurrogate()) {
            // A low surrogate never starts a line; it stays with its first half, even past the
            // limit.
            broken += u'\n';
            column = 1;
        }
        broken += letter;
    }
    return broken;
}

} // namespace zun
