/*
 * Checks how files registered from a zip or one at a time relate to those in the storage folder. A
 * registered file wins over one on disk with the same path until its partition is cleared, and a
 * zip that cannot be read registers nothing. Reads and extraction are held inside the storage
 * folder.
 */
#include "io/PartitionRegistry.h"

#include "core/ScriptTest.h"
#include "platform/archive/Zip.h"

#include <QFileInfo>

namespace zun::test {
namespace {

using Registry = ScriptTest;
using Parts = PartitionRegistry;

TEST_F(Registry, RegisteredFilesHideThoseOnDiskUntilTheyAreCleared)
{
    writeFile("a.txt", "disk");
    Parts::consumePartition("P", archive::writeZip({{"a.txt", "packed"}, {"img/", ""}, {"img/b.png", "picture"}}));
    Parts::addPartFile("single", "");
    EXPECT_EQ(Parts::getPartFile("a.txt"), "packed");
    EXPECT_TRUE(Parts::hasPartFile("img/"));

    Parts::extractPartFile("img/");
    Parts::extractPartFile("img/b.png");
    Parts::extractPartFile("missing");
    EXPECT_EQ(readFile(storagePath("img/b.png")), "picture");
    EXPECT_FALSE(QFileInfo::exists(storagePath("missing")));

    Parts::clearPartition("P");
    EXPECT_FALSE(Parts::hasPartFile("a.txt"));
    EXPECT_EQ(Parts::getPartFile("a.txt"), "disk");
    // Extraction has made `img` a real folder by now, and a folder reads as no file.
    EXPECT_EQ(Parts::getPartFile("img"), std::nullopt);
    EXPECT_EQ(Parts::getPartStatus("P"), PartStatus::Loaded);

    EXPECT_TRUE(Parts::hasPartFile("single"));
    // A file added by itself is cleared under its own path, used as the partition name.
    Parts::clearPartition("single");
    EXPECT_FALSE(Parts::hasPartFile("single"));
}

TEST_F(Registry, ADamagedArchiveChangesNothing)
{
    // Five bytes off the end cut into the zip's closing directory record.
    EXPECT_THROW(Parts::consumePartition("Cut", archive::writeZip({{"cut.txt", "text"}}).chopped(5)),
                 archive::DataError);
    EXPECT_EQ(Parts::getPartStatus("Cut"), PartStatus::Absent);
    EXPECT_FALSE(Parts::hasPartFile("cut.txt"));
}

TEST_F(Registry, NoPathLeadsOutOfTheStorageFolder)
{
    // `app2` begins with the text `app`, so comparing path prefixes without a separator would let
    // it pass.
    const Boot inner(storagePath("app"));
    writeFile("app/inside", "mine");
    writeFile("app2/secret", "theirs");
    EXPECT_EQ(Parts::getPartFile("/inside"), "mine");
    EXPECT_EQ(Parts::getPartFile("x/../inside"), "mine");

    for (const char* path : {"../app2/secret", "/../app2/secret", " ../app2/secret", "x/../../app2/secret"}) {
        EXPECT_EQ(Parts::getPartFile(path), std::nullopt) << path;
        Parts::addPartFile(path, "evil");
        EXPECT_THROW(Parts::extractPartFile(path), Error) << path;
    }
    EXPECT_EQ(readFile(storagePath("app2/secret")), "theirs");
}

} // namespace
} // namespace zun::test
