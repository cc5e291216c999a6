// The one loop by which inflated data is gathered under a ceiling.
#pragma once

#include "platform/archive/Compression.h"

#include <algorithm>

namespace zun::archive {

// Calls read(buffer, capacity), which answers the number of bytes it gave, until it gives none.
template <class Read>
QByteArray collectUpTo(qint64 ceiling, Read read)
{
    constexpr qint64 FIRST_STEP = 4096;
    constexpr qint64 LARGEST_STEP = 1 << 20;
    QByteArray bytes;
    for (qint64 step = FIRST_STEP;; step = std::min(2 * step, LARGEST_STEP)) {
        const qint64 size = bytes.size();
        bytes.resize(size + step);
        bytes.resize(size + read(bytes.data() + size, step));
        if (bytes.size() > ceiling)
            throw DataError("compressed data is too large when inflated");
        if (bytes.size() == size)
            break;
    }
    bytes.squeeze();
    return bytes;
}

} // namespace zun::archive
