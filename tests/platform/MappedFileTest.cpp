#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include "platform/InOutError.h"
#include "platform/MappedFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

// Sizes about a page's: the last bytes of a file that ends inside a page,
// or just after one, are there.
TEST(MappedFile, HoldsTheWholeFile)
{
    TempDir dir;
    for (const std::size_t size : {0, 1, 4095, 4096, 4097, 300001}) {
        std::string bytes(size, 'x');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 23);
        std::string name = "f";
        name += std::to_string(size);
        const std::string path = dir.write(name, bytes);
        const MappedFile file(path);
        EXPECT_EQ(file.bytes(), bytes) << size;
    }
}

// A file that tells no size, as the ones the system makes up on reading.
TEST(MappedFile, ReadsAFileWithoutASize)
{
    const MappedFile file("/proc/self/status");
    EXPECT_NE(file.bytes().find("Name:"), std::string_view::npos);
}

TEST(MappedFile, RefusesWhatIsNoRegularFile)
{
    TempDir dir;
    EXPECT_EQ(errorOf<InOutError>([&] { MappedFile file(dir.file("missing")); }), "File not found");
    const std::vector<std::string> paths = pipesAndDevices(dir);
    for (const std::string &path : paths)
        EXPECT_EQ(errorWithoutWaiting<InOutError>(paths.front(), [&] { MappedFile file(path); }),
                  "File access denied")
            << path;
}
