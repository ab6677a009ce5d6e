#include "platform/TextFile.h"
#include "platform/InOutError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> readAllLines(const std::string &path)
{
    TextFileReader reader(path);
    std::vector<std::string> lines;
    while (!reader.eof())
        lines.push_back(reader.readLine());
    reader.close();
    return lines;
}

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
    // A folder opens but cannot be read as a file.
    try {
        TextFileReader reader(dir.path());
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
    expectError([&] { TextFileWriter(dir.file("nope.rtf"), TextFileWriter::Mode::Append); },
                "File not found");
    expectError([&] { TextFileWriter(dir.file("no/such/dir.rtf"), TextFileWriter::Mode::Create); },
                "File not found");
    expectError([&] { TextFileWriter(dir.path(), TextFileWriter::Mode::Create); },
                "File access denied");
    expectError(
        [&] {
            TextFileWriter w("/dev/full", TextFileWriter::Mode::Append);
            w.writeLine("x");
            w.close();
        },
        "Disk full");
}

} // namespace
