/*
 * Tests ProfileFile, which parses and edits profile text made of bracketed sections and key=value
 * lines, and the file functions readProfileString and writeProfileString built on it. Table-driven
 * read cases go through both the in-memory parser and a real file, and must agree. Write cases
 * compare the exact bytes afterwards and read the value back. Other tests use the
 * safewrite_testing and profilefile_testing hooks to fail the next write or read. They also cover
 * the refusal of names that would not read back and of pipes and devices. One exhaustive test
 * checks that a write changes only its own key.
 */
#include "platform/ProfileFile.h"
#include "platform/AsciiText.h"
#include "platform/ProfileWriteError.h"
#include "platform/SafeWrite.h"
#include "support/CaseName.h"
#include "support/ErrorOf.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One read case: the profile's bytes, the section and key asked for, and the value the read must
// give.
struct ReadCase {
    const char *name;
    std::string bytes;
    const char *section;
    const char *key;
    std::string expected; // the default is "<default>"
};

// A default that no case stores as a value, so an absent key cannot be mistaken for an empty one.
const std::string Default = "<default>";

// These cases fix the line rules. A line ends at CR or CRLF, but not at a lone LF. Ctrl+Z ends the
// file. Names match without regard to case and without their blanks. Only the first key with a
// name counts, and a repeated section is read as one.
const ReadCase readCases[] = {
    {"plain", "[TEMPLATES]\r\nProperties=a.txt\r\n", "TEMPLATES", "Properties", "a.txt"},
    {"case folded", "[templates]\r\nPROPERTIES=a\r\n", "TEMPLATES", "Properties", "a"},
    {"blanks and tabs trimmed", "[T]\r\nk = \t a  b \t\r\n", "T", "k", "a  b"},
    {"other control chars kept", "[T]\r\nk=\x01v\x01\r\n", "T", "k", "\x01v\x01"},
    {"double quotes removed", "[T]\r\nk= \" a \" \r\n", "T", "k", " a "},
    {"single quotes removed", "[T]\r\nk='x'\r\n", "T", "k", "x"},
    {"one pair only", "[T]\r\nk=\"\"x\"\"\r\n", "T", "k", "\"x\""},
    {"unmatched quotes kept", "[T]\r\nk=\"x'\r\n", "T", "k", "\"x'"},
    {"lone quote kept", "[T]\r\nk=\"\r\n", "T", "k", "\""},
    {"empty quotes", "[T]\r\nk=''\r\n", "T", "k", ""},
    {"quote not enclosing", "[T]\r\nk=\"a\" b\r\n", "T", "k", "\"a\" b"},
    {"present empty", "[T]\r\nk=\r\n", "T", "k", ""},
    {"present blanks only", "[T]\r\nk= \t \r\n", "T", "k", ""},
    {"absent key", "[T]\r\nj=1\r\n", "T", "k", Default},
    {"absent section", "[U]\r\nk=1\r\n", "T", "k", Default},
    {"empty file", "", "T", "k", Default},
    {"semicolon is value", "[T]\r\nk=0x409 ; English\r\n", "T", "k", "0x409 ; English"},
    {"after first equals", "[T]\r\nk=a=b\r\n", "T", "k", "a=b"},
    {"key in another section", "[T]\r\n[U]\r\nk=1\r\n", "T", "k", Default},
    {"key above any section", "k=1\r\n[T]\r\n", "T", "k", Default},
    {"comment line", "[T]\r\n;k=1\r\n", "T", "k", Default},
    {"indented comment", "[T]\r\n \t; k=1\r\n", "T", "k", Default},
    {"section name padded", "[ \tT  ]\r\nk=1\r\n", "T", "k", "1"},
    {"indented section with remark", "  [T] ; note\r\nk=1\r\n", "T", "k", "1"},
    {"key padded", "[T]\r\n \t k \t=1\r\n", "T", "k", "1"},
    {"key with inner blank", "[RTF TEMPLATES]\r\nmain page=m\r\n", "rtf templates", "Main Page",
     "m"},
    {"line without equals ignored", "[T]\r\njust words\r\nk=1\r\n", "T", "k", "1"},
    {"unclosed bracket ignored", "[T]\r\n[U\r\nk=1\r\n", "T", "k", "1"},
    {"empty key name ignored", "[T]\r\n=1\r\n", "T", "", Default},
    {"first key wins", "[T]\r\nk=1\r\nK=2\r\n", "T", "k", "1"},
    {"repeated section read as one", "[T]\r\n[U]\r\n[t]\r\nk=2\r\n", "T", "k", "2"},
    {"first section's key wins", "[T]\r\nk=1\r\n[T]\r\nk=2\r\n", "T", "k", "1"},
    {"CR alone ends a line", "[T]\rk=v\r", "T", "k", "v"},
    {"lone LF is part of the line", "[T]\r\nk=v\nj=w\r\n", "T", "k", "v\nj=w"},
    {"lone LF hides a key", "[T]\r\nk=v\nj=w\r\n", "T", "j", Default},
    {"unterminated last line", "[T]\r\nk=v", "T", "k", "v"},
    {"Ctrl+Z ends the file", "[T]\r\nk=v\r\n\x1aj=w\r\n", "T", "j", Default},
    {"Ctrl+Z ends a line", "[T]\r\nk=v \x1a more", "T", "k", "v"},
    {"NUL bytes kept", std::string("[T]\r\nk=a\0b\r\n", 12), "T", "k", std::string("a\0b", 3)},
};

// googletest prints a parameter through this function, so a failure names the case instead of
// dumping its bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, Value)
{
    const ReadCase &c = GetParam();
    // The in-memory parse and the file read must give the same value for every case.
    EXPECT_EQ(ProfileFile(c.bytes).value(c.section, c.key, Default), c.expected);

    TempDir dir;
    auto path = dir.write("p.ini", c.bytes);
    EXPECT_EQ(readProfileString(path, c.section, c.key, Default), c.expected);
}

// The case name becomes the test's name, through caseName.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead, ::testing::ValuesIn(readCases),
                         [](const auto &info) { return caseName(info.param.name); });

TEST(ProfileRead, MissingOrUnreadableFilesGiveTheDefault)
{
    TempDir dir;
    EXPECT_EQ(readProfileString(dir.file("none.ini"), "T", "k", "d"), "d");
    EXPECT_EQ(readProfileString(dir.file("no/such/folder.ini"), "T", "k", "d"), "d");
    EXPECT_EQ(readProfileString(dir.path(), "T", "k", "d"), "d") << "a folder";
    // The read of a device must stop and give the default instead of reading on forever.
    EXPECT_EQ(readProfileString("/dev/zero", "T", "k", "d"), "d") << "a device never ends";
}

// One write case: the file's bytes before the write, the section, key and value written, and the
// exact bytes expected after it.
struct WriteCase {
    const char *name;
    std::string before;
    const char *section;
    const char *key;
    std::string value;
    std::string after;
};

// These cases fix where writes go. A found key's line is rewritten in place as key=value and CRLF,
// so its padding and a CR-only ending are lost. A new key goes right after the last key line of
// the first matching section, above any blank lines or comments. A new section goes at the end
// after a blank line, and before any Ctrl+Z tail. For example, "[S] a=1, blank, ; about T, [T]
// b=2" gets k=v right after a=1.
const WriteCase writeCases[] = {
    {"new file", "", "S", "k", "v", "[S]\r\nk=v\r\n"},
    {"replaced in place", "; c\r\n[S]\r\nk=old\r\nj=1\r\n", "S", "k", "new",
     "; c\r\n[S]\r\nk=new\r\nj=1\r\n"},
    {"other lines kept byte for byte", "[X]\rfoo\n bar\r\n[s]\r\n  K = old \r\n;c\r\n\r\n", "S",
     "k", "new", "[X]\rfoo\n bar\r\n[s]\r\nk=new\r\n;c\r\n\r\n"},
    {"replaced line loses its CR-only end", "[S]\rk=1\rj=2\r", "S", "k", "v", "[S]\rk=v\r\nj=2\r"},
    {"empty value", "[S]\r\nk=old\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
    {"added after the last key line", "[S]\r\na=1\r\n\r\n; about T\r\n[T]\r\nb=2\r\n", "S", "k",
     "v", "[S]\r\na=1\r\nk=v\r\n\r\n; about T\r\n[T]\r\nb=2\r\n"},
    {"added below a line without equals", "[FILES]\r\nx.rtf\r\n", "FILES", "k", "v",
     "[FILES]\r\nx.rtf\r\nk=v\r\n"},
    {"added under the header of an empty section", "[S]\r\n\r\n[T]\r\n", "S", "k", "v",
     "[S]\r\nk=v\r\n\r\n[T]\r\n"},
    {"added above a commented-out key", "[S]\r\n;k=1\r\n", "S", "k", "v", "[S]\r\nk=v\r\n;k=1\r\n"},
    {"added after an unterminated line", "[S]\r\na=1", "S", "k", "v", "[S]\r\na=1\r\nk=v\r\n"},
    {"new section after a blank line", "[S]\r\na=1\r\n", "T", "k", "v",
     "[S]\r\na=1\r\n\r\n[T]\r\nk=v\r\n"},
    {"new section where the file ends blank", "[S]\r\na=1\r\n\r\n", "T", "k", "v",
     "[S]\r\na=1\r\n\r\n[T]\r\nk=v\r\n"},
    {"new section after an unterminated line", "[S]\r\na=1", "T", "k", "v",
     "[S]\r\na=1\r\n\r\n[T]\r\nk=v\r\n"},
    {"new section before a Ctrl+Z tail", "[S]\r\na=1\r\n\x1agarbage\r\n", "T", "k", "v",
     "[S]\r\na=1\r\n\r\n[T]\r\nk=v\r\n\x1agarbage\r\n"},
    {"key above any section is not the one", "k=1\r\n[S]\r\n", "S", "k", "v",
     "k=1\r\n[S]\r\nk=v\r\n"},
    {"first of two keys written", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "v", "[S]\r\nk=v\r\nk=2\r\n"},
    {"key in a repeated section", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=1\r\n", "S", "k", "v",
     "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=v\r\n"},
    {"new key goes to the first of repeated sections", "[S]\r\na=1\r\n[T]\r\n[S]\r\nb=2\r\n", "S",
     "k", "v", "[S]\r\na=1\r\nk=v\r\n[T]\r\n[S]\r\nb=2\r\n"},
    {"semicolon and equals written plainly", "", "S", "k", "a=b ; c", "[S]\r\nk=a=b ; c\r\n"},
    {"lone LF written plainly", "", "S", "k", "a\nb", "[S]\r\nk=a\nb\r\n"},
    {"inner quotes plain", "", "S", "k", "say \"hi\" now", "[S]\r\nk=say \"hi\" now\r\n"},
    // A LF right after a bare CR would read as part of its line end.
    {"bare CR completed before a key starting with LF", "[S]\r", "S", "\n", "v", "[S]\r\n\n=v\r\n"},
    {"bare CR completed before a rewritten key starting with LF", "[S]\r \n=old\r\n", "S", "\n",
     "v", "[S]\r\n\n=v\r\n"},
    {"bare CR kept before other lines", "[S]\r", "S", "k", "v", "[S]\rk=v\r\n"},
};

// As for the read cases, failures are labelled by the case's name.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOneLineAndReadsBack)
{
    const WriteCase &c = GetParam();
    TempDir dir;
    // An empty "before" means that no file exists at all, so the "new file" case checks creation
    // too.
    auto path = c.before.empty() ? dir.file("p.ini") : dir.write("p.ini", c.before);

    writeProfileString(path, c.section, c.key, c.value);

    // The whole file is compared, so other lines changing even by one byte would fail the test.
    EXPECT_EQ(readBytes(path), c.after);
    EXPECT_EQ(readProfileString(path, c.section, c.key, Default), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite, ::testing::ValuesIn(writeCases),
                         [](const auto &info) { return caseName(info.param.name); });

// Writes alternate between two sections, so each value lands among others. They are read back with
// the names in other letter case. Only the blanks at the ends and one enclosing pair of matching
// quotes are lost: "\"\"" reads as empty, while the unmatched "'c\"" stays as it is.
TEST(ProfileWrite, ValuesReadBackAmongOthersLessTheirEndBlanksAndQuotes)
{
    struct Value {
        std::string written;
        std::string read;
    };
    const Value values[] = {
        {"", ""},       {" ", ""},      {"\t", ""},        {"'", "'"},
        {"\"", "\""},   {"\"\"", ""},   {" lead", "lead"}, {"trail ", "trail"},
        {"\"a\"", "a"}, {"'b'", "b"},   {"'c\"", "'c\""},  {"a;b", "a;b"},
        {"=x", "=x"},   {"[S]", "[S]"}, {"a\nb", "a\nb"},  {";", ";"},
    };
    TempDir dir;
    auto path = dir.file("p.ini");
    for (std::size_t i = 0; i < std::size(values); ++i)
        writeProfileString(path, i % 2 ? "Odd" : "Even", "key" + std::to_string(i),
                           values[i].written);
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(readProfileString(path, i % 2 ? "ODD" : "even", "KEY" + std::to_string(i), "?"),
                  values[i].read)
            << "value " << i;
}

TEST(ProfileWrite, FailuresNameTheFileAndKeepIt)
{
    TempDir dir;
    const std::string old = "; mine\r\n[S]\r\nk=old\r\n";
    auto path = dir.write("p.ini", old);

    // The hook makes the next write fail with ENOSPC. The error must still name the profile, and
    // the old bytes must survive.
    safewrite_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(errorOf<ProfileWriteError>([&] { writeProfileString(path, "S", "k", "new"); }),
              "Unable to write to " + path);
    EXPECT_EQ(readBytes(path), old);

    // Values holding CR or Ctrl+Z are refused before anything is written, since they would change
    // the lines on reading.
    EXPECT_EQ(errorOf<ProfileWriteError>([&] { writeProfileString(path, "S", "k", "a\rb"); }),
              "Unable to write to " + path)
        << "a CR would split the line";
    EXPECT_EQ(errorOf<ProfileWriteError>([&] { writeProfileString(path, "S", "k", "a\x1a"); }),
              "Unable to write to " + path)
        << "a Ctrl+Z would end the file";
    EXPECT_EQ(readBytes(path), old);

    auto folder = dir.file("folder.ini");
    fs::create_directory(folder);
    EXPECT_EQ(errorOf<ProfileWriteError>([&] { writeProfileString(folder, "S", "k", "v"); }),
              "Unable to write to " + folder);
    EXPECT_TRUE(fs::is_directory(folder));

    auto inMissingFolder = dir.file("missing/p.ini");
    EXPECT_EQ(
        errorOf<ProfileWriteError>([&] { writeProfileString(inMissingFolder, "S", "k", "v"); }),
        "Unable to write to " + inMissingFolder);

    EXPECT_EQ(errorOf<ProfileWriteError>([] { writeProfileString("/dev/full", "S", "k", "v"); }),
              "Unable to write to /dev/full");

    // Only p.ini and folder.ini remain: no temporary file was left and the missing folder was not
    // created.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2)
        << "no temporary file left behind";
}

TEST(ProfileWrite, AFileThatCannotBeReadIsNotReplaced)
{
    // Going on would replace the file with one holding a single key.
    TempDir dir;
    const std::string old = "[S]\r\na=1\r\n[T]\r\nb=2\r\n";
    auto path = dir.write("p.ini", old);

    // A failed read must stop the write, or the file would be rebuilt from nothing. The cause
    // keeps the error's text while what() names the file.
    profilefile_testing::failNextReadWith(EIO);
    try {
        writeProfileString(path, "S", "k", "v");
        ADD_FAILURE() << "the write went on";
    } catch (const ProfileWriteError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.cause(), "I/O error 5");
    }
    EXPECT_EQ(readBytes(path), old);

    profilefile_testing::failNextReadWith(EIO);
    EXPECT_EQ(readProfileString(path, "T", "b", "d"), "d") << "a read gives the defaults";
    // The injected fault affects one read only, and the next read sees the real value.
    EXPECT_EQ(readProfileString(path, "T", "b", "d"), "2") << "the fault was used up";
}

// setValue throws std::invalid_argument for keys that are empty, padded, contain '=' or CR, or
// start with ';' or '['. It also throws for sections that are padded or hold ']' or Ctrl+Z. The
// profile's bytes stay empty, so a refused call changes nothing.
TEST(ProfileWrite, NamesThatWouldNotReadBackAreRefused)
{
    ProfileFile profile;
    for (const char *key : {"", " k", "k ", "a=b", ";k", "[k", "a\rb"})
        EXPECT_THROW(profile.setValue("S", key, "v"), std::invalid_argument) << key;
    for (const char *section : {" S", "S\t", "a]b", "a\x1a"})
        EXPECT_THROW(profile.setValue(section, "k", "v"), std::invalid_argument) << section;
    EXPECT_EQ(profile.bytes(), "");
}

// Through writeProfileString the same refusals come out as ProfileWriteError naming the file, and
// the file keeps its bytes.
TEST(ProfileWrite, NamesThatWouldNotReadBackAreWriteErrors)
{
    TempDir dir;
    const std::string old = "[S]\r\nk=old\r\n";
    auto path = dir.write("p.ini", old);
    for (const char *key : {"", "\tk", "k ", "a=b", ";k", "[k", "a\rb", "a\x1a"})
        EXPECT_EQ(errorOf<ProfileWriteError>([&] { writeProfileString(path, "S", key, "v"); }),
                  "Unable to write to " + path)
            << key;
    for (const char *section : {" S", "a]b", "a\rb"})
        EXPECT_EQ(errorOf<ProfileWriteError>([&] { writeProfileString(path, section, "k", "v"); }),
                  "Unable to write to " + path)
            << section;
    EXPECT_EQ(readBytes(path), old);
}

TEST(ProfileWrite, PipesAndDevicesAreWriteErrorsWithoutWaiting)
{
    TempDir dir;
    // The first path is the pipe, and the last check shows it is still a pipe after all the
    // attempts.
    const std::vector<std::string> paths = pipesAndDevices(dir);
    for (const std::string &path : paths) {
        EXPECT_EQ(errorWithoutWaiting<ProfileWriteError>(
                      paths.front(), [&] { writeProfileString(path, "S", "k", "v"); }),
                  "Unable to write to " + path);
        // A read from such a path gives the default rather than an error.
        EXPECT_EQ(errorWithoutWaiting<ProfileWriteError>(
                      paths.front(), [&] { readProfileString(path, "S", "k", "d"); }),
                  "no error")
            << "a read gives the defaults";
    }
    EXPECT_TRUE(fs::is_fifo(paths.front()));
}

// Whatever the profile held, a written key reads back with its value (less
// the blanks at its ends and enclosing quotes), and every other key reads as
// it did before.
TEST(ProfileWrite, WhatIsWrittenReadsBackAndLeavesTheRest)
{
    // These start profiles include CR-only endings, a bare CR at the end, lone LFs inside lines,
    // repeated sections in other case, a commented-out key, a key above any section, and a Ctrl+Z
    // tail.
    const std::string befores[] = {"",
                                   "[S]",
                                   "[S]\r",
                                   "[S]\r\n",
                                   "[s]\rk=1\r",
                                   "[S]\r \n=old\r\n",
                                   "[S]\r\tK\t=\t\" q \"\r",
                                   "x\r[S]\r\r",
                                   "[S]\ra\nb=2\r[S2]\r",
                                   "[S]\r\n\n\r",
                                   "; c\r[S]\r;k=c\r",
                                   "[T]\ra=1\r[S]\rb=2\r[s]\r\nk=second\r",
                                   "k=top\r[S]\r\x1a[T]\r\nk=tail\r\n"};
    const char *sections[] = {"S", "s", "T", "New", ""};
    const char *keys[] = {"k", "K", "\n", "\nk", "a\nb", "b", "x]", "x;y", "\xe9"};
    struct Value {
        std::string written;
        std::string read;
    };
    const Value values[] = {{"v", "v"},   {"", ""},           {" pad\t", "pad"}, {"\"q\"", "q"},
                            {"\n", "\n"}, {"=;[x]", "=;[x]"}, {"'a\"", "'a\""}};
    // Reads every section and key pair in the same order as the comparison loop below, so index i
    // names the same pair in both.
    auto readAll = [&](const ProfileFile &profile) {
        std::vector<std::string> all;
        for (const char *section : sections)
            for (const char *key : keys)
                all.push_back(profile.value(section, key, Default));
        return all;
    };
    for (const std::string &before : befores) {
        const std::vector<std::string> was = readAll(ProfileFile(before));
        for (const char *section : sections)
            for (const char *key : keys)
                for (const Value &value : values) {
                    // A fresh profile for every combination, so no write sees another's result.
                    ProfileFile profile(before);
                    profile.setValue(section, key, value.written);
                    // Parsing the written bytes again tests the text itself, not the parser's
                    // memory of the edit.
                    const ProfileFile reread(profile.bytes());
                    const auto where = ::testing::Message()
                                       << "before \"" << before << "\" [" << section << "] \""
                                       << key << "\"=\"" << value.written << "\"";
                    ASSERT_EQ(reread.value(section, key, Default), value.read) << where;
                    const std::vector<std::string> now = readAll(reread);
                    std::size_t i = 0;
                    for (const char *otherSection : sections)
                        for (const char *otherKey : keys) {
                            // The pair written is skipped, compared without case, because writing
                            // "K" also changes "k".
                            if (!ascii::equalsNoCase(otherSection, section) ||
                                !ascii::equalsNoCase(otherKey, key)) {
                                ASSERT_EQ(now[i], was[i]) << where << " changed [" << otherSection
                                                          << "] \"" << otherKey << "\"";
                            }
                            ++i;
                        }
                }
    }
}

} // namespace
