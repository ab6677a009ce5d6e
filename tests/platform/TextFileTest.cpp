/*
 * Tests TextFileReader and TextFileWriter. The reader splits lines at CR or CRLF, keeps a lone LF
 * inside its line, treats Ctrl+Z as the end of the file, and can keep only the start of a long
 * line. The writer ends each line with CRLF; Create starts the file empty, while Append adds to a
 * file that must already exist. Failures come out as InOutError with fixed messages, and the
 * shared checks refuse pipes, devices and folders without blocking.
 */
#include "platform/TextFile.h"
#include "platform/InOutError.h"
#include "support/ErrorOf.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Reads lines until eof(), so an empty file gives no lines, because eof() is true before the first
// read.
std::vector<std::string> readAllLines(const std::string &path)
{
    TextFileReader reader(path);
    std::vector<std::string> lines;
    while (!reader.eof())
        lines.push_back(reader.readLine());
    reader.close();
    return lines;
}

// One line case: a file's bytes and the lines they must read as.
struct LineCase {
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
};

class TextFileLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TextFileLines, FollowsTheLineRules)
{
    TempDir dir;
    auto path = dir.write("t.txt", GetParam().bytes);
    EXPECT_EQ(readAllLines(path), GetParam().lines);
}

// In "a\n\r\nb", the LF before the CRLF belongs to the first line, which reads as "a\n". The
// Ctrl+Z literal is split in two because "\x1ae" would read 'e' as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rules, TextFileLines,
    ::testing::Values(LineCase{"Empty", "", {}},
                      LineCase{"CrLfEnded", "one\r\ntwo\r\n", {"one", "two"}},
                      LineCase{"LastLineUnterminated", "one\r\ntwo", {"one", "two"}},
                      LineCase{"CrAlone", "one\rtwo\r", {"one", "two"}},
                      LineCase{"LoneLfIsOrdinary", "one\ntwo\r\n", {"one\ntwo"}},
                      LineCase{"LfBeforeCrStaysInLine", "a\n\r\nb", {"a\n", "b"}},
                      LineCase{"CtrlZEndsTheFile", "one\r\ntwo\r\n\x1amore\r\n", {"one", "two"}},
                      LineCase{"CtrlZInsideALine",
                               "on\x1a"
                               "e\r\n",
                               {"on"}},
                      LineCase{"BlankLinesCount", "\r\n\r\nx\r\n", {"", "", "x"}},
                      LineCase{"HighBytesCopied", "\xe9\xff\x80\r\n", {"\xe9\xff\x80"}}),
    [](const auto &info) { return std::string(info.param.name); });

// After a Ctrl+Z, eof() stays true and further reads give empty lines instead of failing.
TEST(TextFileReader, ReadingPastTheEndYieldsEmptyLines)
{
    TempDir dir;
    TextFileReader reader(dir.write("t.txt", "only\r\n\x1atrailing"));
    EXPECT_EQ(reader.readLine(), "only");
    EXPECT_TRUE(reader.eof());
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_TRUE(reader.eof());
}

TEST(TextFileReader, MissingFileAndFolderRaiseTheirMessages)
{
    TempDir dir;
    try {
        TextFileReader reader(dir.file("missing.txt"));
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // A folder is no file to read.
    try {
        TextFileReader reader(dir.path());
        // A folder may only be refused at the first read, so eof() is called inside the try.
        reader.eof();
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
}

TEST(TextFileWriter, EndsEveryLineWithCrLfAndAppends)
{
    TempDir dir;
    auto path = dir.file("out.rtf");
    {
        // Create makes the file, and Append later adds after the lines already written.
        TextFileWriter w(path, TextFileWriter::Mode::Create);
        w.writeLine("first");
        w.writeLine("");
        w.close();
    }
    {
        TextFileWriter w(path, TextFileWriter::Mode::Append);
        w.writeLine("\xe9nd");
        w.close();
    }
    EXPECT_EQ(readBytes(path), "first\r\n\r\n\xe9nd\r\n");

    // Create on an existing file empties it.
    TextFileWriter again(path, TextFileWriter::Mode::Create);
    again.close();
    EXPECT_EQ(readBytes(path), "");
}

TEST(TextFileWriter, FailuresRaiseTheToolsMessages)
{
    TempDir dir;
    auto expectError = [](auto &&action, const char *message) {
        try {
            action();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const InOutError &e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    // Append does not create a missing file.
    expectError([&] { TextFileWriter(dir.file("nope.rtf"), TextFileWriter::Mode::Append); },
                "File not found");
    expectError([&] { TextFileWriter(dir.file("no/such/dir.rtf"), TextFileWriter::Mode::Create); },
                "File not found");
    expectError([&] { TextFileWriter(dir.path(), TextFileWriter::Mode::Create); },
                "File access denied");
    auto path = dir.file("out.rtf");
    expectError(
        [&] {
            TextFileWriter w(path, TextFileWriter::Mode::Create);
            // The fault is armed after the open, so the write or the close must report it. Either
            // one satisfies the check.
            textfile_testing::failNextWriteWith(ENOSPC);
            w.writeLine("x");
            w.close();
        },
        "Disk full");
}

// A pipe without a writer would hold the open forever, a device never ends or
// swallows the text: the readers and writers take regular files only.
TEST(TextFile, PipesDevicesAndFoldersAreRefusedWithoutWaiting)
{
    TempDir dir;
    const std::vector<std::string> paths = pipesAndDevices(dir);
    // paths.front() is the pipe, and each attempt is made with it as errorWithoutWaiting's first
    // argument.
    const std::string &pipe = paths.front();
    for (const std::string &path : paths) {
        EXPECT_EQ(errorWithoutWaiting<InOutError>(pipe, [&] { TextFileReader reader(path); }),
                  "File access denied")
            << path;
        for (auto mode : {TextFileWriter::Mode::Create, TextFileWriter::Mode::Append})
            EXPECT_EQ(errorWithoutWaiting<InOutError>(pipe, [&] { TextFileWriter(path, mode); }),
                      "File access denied")
                << path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(pipe)) << "the pipe is left alone";
}

// The line rules hold past the characters kept: the CR, a lone LF and the
// Ctrl+Z beyond them still end or belong to their lines.
TEST(TextFileReader, KeepsTheStartOfALongLineAndReadsOn)
{
    TempDir dir;
    // Over a megabyte long, with a lone LF near its end that must stay part of the line.
    const std::string longLine = "start" + std::string(1 << 20, 'x') + "\n" + std::string(9, 'y');
    auto path = dir.write("long.txt", longLine + "\rnext\r\n" + longLine + "\x1a" + "after");
    // 0, a few, 255, the exact length, and one past it; substr caps the last one at the line's
    // length.
    for (std::size_t keep :
         {std::size_t(0), std::size_t(3), std::size_t(255), longLine.size(), longLine.size() + 1}) {
        SCOPED_TRACE(keep);
        TextFileReader reader(path);
        EXPECT_EQ(reader.readLine(keep), longLine.substr(0, keep));
        EXPECT_EQ(reader.readLine(keep), std::string("next").substr(0, keep));
        // This line ends at the Ctrl+Z, so the reader is at its end afterwards and the text after
        // it is never read.
        EXPECT_EQ(reader.readLine(keep), longLine.substr(0, keep));
        EXPECT_TRUE(reader.eof());
        EXPECT_EQ(reader.readLine(keep), "");
        reader.close();
    }
}

} // namespace
