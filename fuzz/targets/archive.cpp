// A zip archive, and compressed data in either format.

#include "FuzzTarget.h"
#include "platform/archive/Zip.h"

namespace zun::fuzz {
namespace {

constexpr qsizetype CEILING = 1 << 16; // low enough for a short input to pass it

void readArchive(const QByteArray& input)
{
    qsizetype total = 0;
    for (const archive::ZipEntry& entry : archive::readZip(input))
        total += entry.bytes.size();
    if (total > CEILING)
        qFatal("an archive has passed the ceiling");
}

void inflate(const QByteArray& input)
{
    const QByteArray bytes = archive::decompressEitherFormat(input);
    if (bytes.size() > CEILING || archive::decompress(archive::compress(bytes)) != bytes)
        qFatal("inflated data has passed the ceiling, or does not survive compression");
}

} // namespace

void run(const QByteArray& input)
{
    [[maybe_unused]] static const bool lowered = qputenv("ZUNARI_INFLATION_CEILING", QByteArray::number(CEILING));
    for (const auto read : {readArchive, inflate}) {
        try {
            read(input);
        } catch (const archive::DataError&) {
        }
    }
}

} // namespace zun::fuzz
