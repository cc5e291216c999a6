// Deflate compression. Compressed data comes from outside, so inflating never trusts a declared size: the result grows
// in steps, and data that would pass the inflation ceiling is invalid.
#pragma once

#include <QByteArray>

#include <stdexcept>

namespace zun::archive {

// Data that is cut, malformed or too large.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Format {
    Zlib, // with the two-byte header and the checksum
    Raw,  // the bare deflate stream
};

QByteArray compress(QByteArrayView bytes, Format format = Format::Zlib);
QByteArray decompress(QByteArrayView bytes, Format format = Format::Zlib);

// For data whose sender may have used either format.
QByteArray decompressEitherFormat(QByteArrayView bytes);

} // namespace zun::archive
