/*
 * Checks compression and the zip reader and writer built on it, by round trips, by an archive from
 * another library and by damaged input. Bad data must end in a DataError, never in a shortened
 * result.
 */
#include "platform/archive/Zip.h"

#include "support/TestSupport.h"

#include <gmock/gmock.h>

namespace zun::archive {

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int line = 0; line < count; ++line)
        text += QByteArray::number(line) + '\n';
    return text;
}

// "b.txt" holding "stored" uncompressed, the folder "a/", and "a/c.txt" deflated; written by another zip library.
QByteArray foreignArchive()
{
    return QByteArray::fromBase64(
        "UEsDBBQAAAAAAAAAIQAL+UNWBgAAAAYAAAAFAAAAYi50eHRzdG9yZWRQSwMEFAAAAAAAAAAhAAAAAAAAAAAAAAAAAAIAAABhL1BLAwQU"
        "AAAACAAAACEADb0htgYAAAAyAAAABwAAAGEvYy50eHRLTiYVAABQSwECFAMUAAAAAAAAACEAC/lDVgYAAAAGAAAABQAAAAAAAAAAAAAA"
        "gAEAAAAAYi50eHRQSwECFAMUAAAAAAAAACEAAAAAAAAAAAAAAAAAAgAAAAAAAAAAAAAAgAEpAAAAYS9QSwECFAMUAAAACAAAACEADb0h"
        "tgYAAAAyAAAABwAAAAAAAAAAAAAAgAFJAAAAYS9jLnR4dFBLBQYAAAAAAwADAJgAAAB0AAAAAAA=");
}

} // namespace

TEST(Compression, RoundTripsInBothFormats)
{
    for (const QByteArray& data : {QByteArray(), QByteArray(4096, 'x'), numberedLines(400'000)}) {
        for (const Format format : {Format::Zlib, Format::Raw}) {
            const QByteArray packed = compress(data, format);
            // Compared inside EXPECT_TRUE so that a failure does not print megabytes; the 400,000
            // lines alone come to about 2.7 MB.
            EXPECT_TRUE(decompress(packed, format) == data);
            EXPECT_TRUE(decompressEitherFormat(packed) == data);
        }
    }
    // qCompress puts four bytes of length before the zlib stream, and mid(4) takes them off.
    EXPECT_EQ(decompress(qCompress("from Qt").mid(4)), "from Qt");
}

TEST(Compression, RefusesCutAndDamagedData)
{
    QByteArray packed = compress(numberedLines(100));
    for (qsizetype size = 0; size < packed.size(); ++size)
        EXPECT_THROW(decompress(packed.left(size)), DataError) << size;
    // A zlib stream ends with its checksum, so the data still unpacks and only the final check can
    // notice the change.
    packed.back() = char(packed.back() ^ 1);
    EXPECT_THAT([&] { decompressEitherFormat(packed); }, ThrowsMessage<DataError>(HasSubstr("incorrect data check")));
}

TEST(Compression, StopsAtTheCeiling)
{
    qputenv("ZUNARI_INFLATION_CEILING", "10000");
    EXPECT_EQ(decompress(compress(QByteArray(10000, 'x'))).size(), 10000);
    EXPECT_THROW(decompress(compress(QByteArray(10001, 'x'))), DataError);
    // Each entry stays below the ceiling, but together they unpack to 12,000 bytes, so the limit
    // has to cover the whole archive.
    EXPECT_THROW(readZip(writeZip({{"a", QByteArray(6000, 'x')}, {"b", QByteArray(6000, 'x')}})), DataError);
    // The variable belongs to the process and would otherwise limit later tests too.
    qunsetenv("ZUNARI_INFLATION_CEILING");
}

TEST(Zip, ReadsEntriesInDirectoryOrder)
{
    // The order is that of the archive's directory, not an alphabetical one. A folder is an entry
    // with a trailing slash and no data.
    const std::vector<ZipEntry> expected{{"b.txt", "stored"}, {"a/", ""}, {"a/c.txt", QByteArray(50, 'c')}};
    EXPECT_EQ(readZip(foreignArchive()), expected);
}

TEST(Zip, ReadsWhatItWrote)
{
    const std::vector<ZipEntry> entries{{"z/größe.zun", numberedLines(5000)}, {"img/", ""}, {"../empty", ""}};
    EXPECT_EQ(readZip(writeZip(entries)), entries);
    EXPECT_TRUE(readZip(writeZip({})).empty());
}

TEST(Zip, RefusesCutAndDamagedArchives)
{
    QByteArray archive = foreignArchive();
    for (qsizetype size = 0; size < archive.size(); ++size)
        EXPECT_THROW(readZip(archive.left(size)), DataError) << size;
    // The replacement has the same length, so offsets and sizes still fit and only the checksum is
    // wrong.
    archive.replace("stored", "stoned");
    EXPECT_THAT([&] { readZip(archive); }, ThrowsMessage<DataError>(HasSubstr("b.txt: CRC error")));
}

} // namespace zun::archive
