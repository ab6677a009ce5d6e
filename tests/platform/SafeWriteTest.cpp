#include "platform/SafeWrite.h"
#include "platform/InOutError.h"
#include "support/ErrorOf.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::size_t entriesIn(const std::string &folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

} // namespace

TEST(SafeWrite, CreatesAndReplacesWholeFiles)
{
    TempDir dir;
    auto path = dir.file("Larkspindle.Ini");
    writeFileSafely(path, "a\r\n");
    EXPECT_EQ(readBytes(path), "a\r\n");
    writeFileSafely(path, "");
    EXPECT_EQ(readBytes(path), "");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "no temporary file left behind";
}

// A new file is made with one exclusive create; whatever has the name
// already, a file, a dangling link or a pipe, is left as it is, unopened.
TEST(SafeWrite, WritesANewFileOnlyWhereNothingHasTheName)
{
    TempDir dir;
    EXPECT_TRUE(writeNewFile(dir.file("new.txt"), "a\r\n"));
    EXPECT_EQ(readBytes(dir.file("new.txt")), "a\r\n");
    EXPECT_FALSE(writeNewFile(dir.file("new.txt"), "b"));
    EXPECT_EQ(readBytes(dir.file("new.txt")), "a\r\n");

    fs::create_symlink("nowhere.txt", dir.file("dangling.txt"));
    EXPECT_FALSE(writeNewFile(dir.file("dangling.txt"), "b"));
    EXPECT_FALSE(fs::exists(dir.file("nowhere.txt")));
    const std::string pipe = makePipe(dir, "pipe.txt");
    EXPECT_FALSE(writeNewFile(pipe, "b"));
    EXPECT_TRUE(fs::is_fifo(pipe));

    EXPECT_EQ(errorOf<InOutError>([&] { writeNewFile(dir.file("missing/x.txt"), "x"); }),
              "File not found");
    safewrite_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(errorOf<InOutError>([&] { writeNewFile(dir.file("full.txt"), "x"); }), "Disk full");
    EXPECT_FALSE(fs::exists(dir.file("full.txt"))) << "a file that failed half-way is gone";
}

TEST(SafeWrite, KeepsPermissionsAndWritesThroughLinks)
{
    TempDir dir;
    auto real = dir.write("real.ini", "old");
    ::chmod(real.c_str(), 0640);
    auto link = dir.file("link.ini");
    fs::create_symlink("real.ini", link);

    writeFileSafely(link, "new");

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(real), "new");
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SafeWrite, FailuresLeaveTheOldFileIntact)
{
    TempDir dir;
    auto path = dir.write("good.ini", "[TEMPLATES]\r\nProperties=x\r\n");

    safewrite_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(errorOf<InOutError>([&] { writeFileSafely(path, "replacement"); }), "Disk full");
    EXPECT_EQ(readBytes(path), "[TEMPLATES]\r\nProperties=x\r\n");
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    fs::create_directory(dir.file("folder.ini"));
    EXPECT_EQ(errorOf<InOutError>([&] { writeFileSafely(dir.file("folder.ini"), "x"); }),
              "File access denied");
    EXPECT_EQ(errorOf<InOutError>([&] { writeFileSafely(dir.file("missing/x.ini"), "x"); }),
              "File not found");
}

TEST(SafeWrite, PipesAndDevicesAreRefusedWithoutWaiting)
{
    // Writing to a pipe without a reader would wait forever, and a device is
    // no file to replace.
    TempDir dir;
    const std::vector<std::string> paths = pipesAndDevices(dir);
    for (const std::string &path : paths)
        EXPECT_EQ(
            errorWithoutWaiting<InOutError>(paths.front(), [&] { writeFileSafely(path, "x"); }),
            "File access denied")
            << path;
    EXPECT_TRUE(fs::is_fifo(paths.front()));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "no temporary file left behind";
}

// A link planted in a sticky folder that anyone may write to, by a user who
// owns neither the folder nor the write, is not followed: as root, such a
// link could replace any file of the system.
TEST(SafeWrite, RefusesALinkAnotherUserPlantedInAStickyFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link to another user";
    TempDir dir;
    const std::string victim = dir.write("victim.conf", "root's");
    const std::string sticky = dir.file("tmp");
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const std::string planted = sticky + "/x.hpj";
    fs::create_symlink(victim, planted);
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);

    EXPECT_EQ(errorOf<InOutError>([&] { writeFileSafely(planted, "evil"); }), "File access denied");
    EXPECT_EQ(readBytes(victim), "root's");

    // The same link, owned by the writer or the folder's owner, is followed.
    ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);
    writeFileSafely(planted, "mine");
    EXPECT_EQ(readBytes(victim), "mine");
    // A folder that is not sticky is no such place.
    ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 0777), 0);
    writeFileSafely(planted, "again");
    EXPECT_EQ(readBytes(victim), "again");
}

TEST(SafeWrite, ErrorsNameTheirFile)
{
    TempDir dir;
    const std::string missing = dir.file("gone/x.ini");
    try {
        writeFileSafely(missing, "x");
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
        EXPECT_EQ(e.file(), missing);
    }
}
