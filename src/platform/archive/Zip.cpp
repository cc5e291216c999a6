/*
 * Reads and writes zip archives through libzip, wholly in memory. Both readers refuse empty input,
 * wrap the bytes in a libzip source, open an archive over it and walk the entries by index;
 * readZip inflates them too, on one allowance that shrinks from entry to entry. Writing runs the
 * other way: entries are added to an archive over an empty source, closing the archive produces
 * the bytes, and these are then read back from the source. Sources are reference-counted, and both
 * the smart pointer here and libzip hold a reference, so each successful hand-over is followed by
 * a keep.
 */
#include "platform/archive/Zip.h"

#include "Settings.h"
#include "platform/archive/Ceiling.h"

#include <limits>
#include <memory>

#include <zip.h>

namespace zun::archive {

namespace {

template <auto release>
struct Releaser {
    // A unique_ptr skips this for a null handle, so a failed open needs no cleanup of its own.
    void operator()(auto* handle) const { release(handle); }
};
using Archive = std::unique_ptr<zip_t, Releaser<zip_discard>>;
using EntryFile = std::unique_ptr<zip_file_t, Releaser<zip_fclose>>;
using Source = std::unique_ptr<zip_source_t, Releaser<zip_source_free>>;

[[noreturn]] void fail(const std::string& reason)
{
    throw DataError("invalid zip archive: " + reason);
}

// The bytes must outlive the source.
Source sourceOver(const QByteArray& bytes)
{
    // The zero tells libzip not to free the buffer, which stays the caller's.
    Source source(zip_source_buffer_create(bytes.isEmpty() ? nullptr : bytes.data(), bytes.size(), 0, nullptr));
    if (!source)
        throw std::bad_alloc();
    return source;
}

Archive openArchive(const Source& source, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(source.get(), flags, &error));
    if (!archive) {
        // The text belongs to the error object, so it is copied before that is finished.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        fail(reason);
    }
    zip_source_keep(source.get()); // the archive has taken over one reference
    return archive;
}

ZipEntry readEntry(zip_t* archive, zip_uint64_t index, qint64 ceiling)
{
    // Names not marked as UTF-8 are converted to it by libzip, which is why fromUtf8 fits below.
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    const EntryFile file(zip_fopen_index(archive, index, 0));
    if (!name || !file)
        fail(zip_strerror(archive));

    // The checksum is compared by the read that finds the end.
    return {QString::fromUtf8(name), collectUpTo(ceiling, [&](char* buffer, qint64 capacity) {
                const zip_int64_t count = zip_fread(file.get(), buffer, capacity);
                if (count < 0)
                    fail(std::string(name) + ": " + zip_file_strerror(file.get()));
                return count;
            })};
}

void addEntry(zip_t* archive, const ZipEntry& entry, std::optional<int> level)
{
    const Source source = sourceOver(entry.bytes);
    const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        fail(zip_strerror(archive));
    // Needed after success only: a refused source still has its single reference, and the smart
    // pointer drops that.
    zip_source_keep(source.get());
    if (level
        && zip_set_file_compression(archive, zip_uint64_t(index), *level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                    zip_uint32_t(*level))
               < 0)
        fail(zip_strerror(archive));
}

} // namespace

std::vector<ZipEntry> readZip(const QByteArray& bytes)
{
    if (bytes.isEmpty()) // libzip would take it for an archive without entries
        fail("no data");
    const Archive archive = openArchive(sourceOver(bytes), ZIP_RDONLY);

    std::vector<ZipEntry> entries;
    // The ceiling is for the sum. With a ceiling of 100, a first entry of 60 bytes leaves 40 for
    // the second.
    qint64 room = Settings::inflationCeiling();
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        entries.push_back(readEntry(archive.get(), index, room));
        room -= entries.back().bytes.size();
    }
    return entries;
}

std::vector<QString> zipEntryNames(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        fail("no data");
    const Archive archive = openArchive(sourceOver(bytes), ZIP_RDONLY);
    std::vector<QString> names;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(index), ZIP_FL_ENC_GUESS);
        if (!name)
            fail(zip_strerror(archive.get()));
        names.push_back(QString::fromUtf8(name));
    }
    return names;
}

QByteArray writeZip(const std::vector<ZipEntry>& entries, std::optional<int> level)
{
    // The result is the four-byte signature and 18 zero bytes, an end record that counts no
    // entries.
    if (entries.empty()) // libzip writes nothing then, not even the record that ends the directory
        return QByteArray("PK\5\6").leftJustified(22, '\0');

    // Empty bytes become a null pointer, so nothing points into the temporary once it is gone.
    const Source target = sourceOver({});
    Archive archive = openArchive(target, ZIP_TRUNCATE);
    for (const ZipEntry& entry : entries)
        addEntry(archive.get(), entry, level);
    // Entry data is read here, not when it was added, so the entries must stay unchanged until
    // now. A failed close leaves the archive to its smart pointer, which discards it.
    if (zip_close(archive.get()) < 0)
        fail(zip_strerror(archive.get()));
    archive.release(); // closing has freed it

    zip_source_open(target.get());
    return collectUpTo(std::numeric_limits<qint64>::max(), [&](char* buffer, qint64 capacity) {
        return std::max<zip_int64_t>(0, zip_source_read(target.get(), buffer, capacity));
    });
}

} // namespace zun::archive
