#include "platform/archive/Compression.h"

#include "Settings.h"
#include "platform/archive/Ceiling.h"

#include <QScopeGuard>

#include <limits>

#define ZLIB_CONST
#include <zlib.h>

namespace zun::archive {

namespace {

int windowBits(Format format)
{
    return format == Format::Zlib ? MAX_WBITS : -MAX_WBITS;
}

z_stream streamOver(QByteArrayView bytes)
{
    if (bytes.size() > std::numeric_limits<int>::max())
        throw DataError("data is too large for compression");
    return {.next_in = reinterpret_cast<const Bytef*>(bytes.data()), .avail_in = uInt(bytes.size())};
}

void setOutput(z_stream& stream, char* buffer, qint64 capacity)
{
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = uInt(capacity);
}

} // namespace

QByteArray compress(QByteArrayView bytes, Format format)
{
    constexpr int MEMORY_LEVEL = 8;
    z_stream stream = streamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits(format), MEMORY_LEVEL, Z_DEFAULT_STRATEGY))
        throw std::bad_alloc();
    const auto end = qScopeGuard([&] { deflateEnd(&stream); });

    QByteArray packed(qsizetype(deflateBound(&stream, stream.avail_in)), Qt::Uninitialized);
    setOutput(stream, packed.data(), packed.size());
    deflate(&stream, Z_FINISH);
    packed.truncate(qsizetype(stream.total_out));
    return packed;
}

QByteArray decompress(QByteArrayView bytes, Format format)
{
    z_stream stream = streamOver(bytes);
    if (inflateInit2(&stream, windowBits(format)) != Z_OK)
        throw std::bad_alloc();
    const auto end = qScopeGuard([&] { inflateEnd(&stream); });

    return collectUpTo(Settings::inflationCeiling(), [&](char* buffer, qint64 capacity) {
        setOutput(stream, buffer, capacity);
        const int status = inflate(&stream, Z_NO_FLUSH);
        const bool onlyOutOfRoom = status == Z_OK && stream.avail_out == 0;
        if (status != Z_STREAM_END && !onlyOutOfRoom)
            throw DataError(std::string("invalid compressed data: ") + (stream.msg ? stream.msg : "unexpected end"));
        return capacity - stream.avail_out;
    });
}

QByteArray decompressEitherFormat(QByteArrayView bytes)
{
    try {
        return decompress(bytes, Format::Zlib);
    } catch (const DataError& zlibError) {
        try {
            return decompress(bytes, Format::Raw);
        } catch (const DataError&) {
            throw zlibError;
        }
    }
}

} // namespace zun::archive
