/*
 * Drives the check and html commands through runCliWith, comparing warnings, JSON output, exit
 * statuses and error text, then tests LostPageExit. LostPageExit watches the bytes of a
 * MappedFile. When another program truncates that file and a read touches a lost page, the process
 * prints "<path>: Read beyond end of file" and exits with 1, while a bus error anywhere else still
 * kills it. Death tests run each case in a child process. The last test checks that nested
 * watchers bring back the earlier SIGBUS action only when the outermost one is destroyed.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include "cli/LostPageExit.h"
#include "platform/MappedFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char *const cleanFile = "{\\rtf1 #{\\footnote a}${\\footnote A} {\\uldb self}{\\v a}}";
// The outer group is never closed and the jump goes to b, a context no topic defines, so the check
// reports two warnings.
const char *const faultyFile = "{\\rtf1\r\n#{\\footnote a}${\\footnote A}{\\uldb x}{\\v b}\r\n";

TEST(TopicCommands, CheckPrintsWarningsAndExitsByThem)
{
    TempDir dir;
    const std::string clean = dir.write("clean.rtf", cleanFile);
    const std::string faulty = dir.write("faulty.rtf", faultyFile);

    const CliResult ok = runCliWith({"check", clean});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "");

    const CliResult bad = runCliWith({"check", faulty});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, faulty +
                           ":2:42: warning: jump to undefined context string 'b' ('x' in "
                           "topic 'a')\n" +
                           faulty + ":3:1: warning: unbalanced groups\n");
    EXPECT_EQ(bad.err, "");

    const CliResult json = runCliWith({"check", faulty, "--json"});
    EXPECT_EQ(json.status, 1);
    // The first 21 characters run from the opening brace to the first id, a; the next check
    // requires the whole JSON to be one line.
    EXPECT_EQ(json.out.substr(0, 21), "{\"topics\":[{\"ids\":[\"a");
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1);
    EXPECT_EQ(runCliWith({"check", "--json", clean}).status, 0);
}

TEST(TopicCommands, AMissingFileIsAnInputOutputError)
{
    TempDir dir;
    const CliResult check = runCliWith({"check", dir.file("missing.rtf")});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(check.err, dir.file("missing.rtf") + ": File not found\n");
    const CliResult html = runCliWith({"html", dir.file("missing.rtf"), "--out", dir.file("site")});
    EXPECT_EQ(html.status, 1);
    EXPECT_EQ(html.err, dir.file("missing.rtf") + ": File not found\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("site")));
}

TEST(TopicCommands, HtmlWritesTheSiteEvenWithProblems)
{
    TempDir dir;
    const std::string faulty = dir.write("faulty.rtf", faultyFile);
    const CliResult html = runCliWith({"html", faulty, "--out", dir.file("a/b")});
    // Warnings do not change the html status; they go to stderr, word for word the same as the
    // check's stdout.
    EXPECT_EQ(html.status, 0) << html.err;
    EXPECT_EQ(html.err, runCliWith({"check", faulty}).out) << "the check's warnings";
    EXPECT_TRUE(std::filesystem::exists(dir.file("a/b/index.html")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("a/b/style.css")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("a/b/t-a.html")));
    // Without --out the html command is a usage error.
    EXPECT_EQ(runCliWith({"html", faulty}).status, cli_exit::Usage);
}

// The check maps the file it reads: a file another program truncates
// meanwhile loses the pages past its new end, and touching one ends the
// command as a read error does, not with a crash.
TEST(TopicCommandsDeathTest, APageLostToTruncationEndsAsAReadError)
{
    TempDir dir;
    // Three 4096-byte pages, so the last byte sits on a page that truncation to zero removes.
    const std::string path = dir.write("shrinks.rtf", std::string(3 * 4096, 'x'));
    // The volatile read forces the access to the lost page, and the anchored pattern expects this
    // message alone on stderr.
    EXPECT_EXIT(
        {
            const MappedFile file(path);
            const LostPageExit lostPageExit(file.bytes(), path);
            std::filesystem::resize_file(path, 0);
            const volatile char last = file.bytes().back();
            static_cast<void>(last);
        },
        testing::ExitedWithCode(1), "^" + path + ": Read beyond end of file\n$");
}

// An import maps every unit it reads: the page lost is found among all the
// watched mappings, and the message names its own file.
TEST(TopicCommandsDeathTest, EachWatchedMappingNamesItsOwnFile)
{
    TempDir dir;
    const std::string first = dir.write("first.pp", std::string(3 * 4096, 'x'));
    const std::string second = dir.write("second.pp", std::string(3 * 4096, 'y'));
    // Only second is truncated, and the message must name second even though first's watcher was
    // made earlier.
    EXPECT_EXIT(
        {
            const MappedFile a(first);
            const LostPageExit watchA(a.bytes(), first);
            const MappedFile b(second);
            const LostPageExit watchB(b.bytes(), second);
            std::filesystem::resize_file(second, 0);
            const volatile char last = b.bytes().back();
            static_cast<void>(last);
        },
        testing::ExitedWithCode(1), "^" + second + ": Read beyond end of file\n$");
}

// Any other bus error is a real fault, and ends the process as one.
TEST(TopicCommandsDeathTest, OtherBusErrorsAreNotTakenForALostPage)
{
    TempDir dir;
    const std::string path = dir.write("whole.rtf", std::string(3 * 4096, 'x'));
    // raise sends SIGBUS with no lost watched page behind it, so the expected end is death by the
    // signal, not exit code 1.
    EXPECT_EXIT(
        {
            const MappedFile file(path);
            const LostPageExit lostPageExit(file.bytes(), path);
            ::raise(SIGBUS);
        },
        testing::KilledBySignal(SIGBUS), "");
    const std::string other = dir.write("other.rtf", std::string(3 * 4096, 'y'));
    // This file is mapped but never watched, so its lost page counts as a real fault too.
    EXPECT_EXIT(
        {
            const MappedFile file(path);
            const LostPageExit lostPageExit(file.bytes(), path);
            const MappedFile elsewhere(other);
            std::filesystem::resize_file(other, 0);
            const volatile char last = elsewhere.bytes().back();
            static_cast<void>(last);
        },
        testing::KilledBySignal(SIGBUS), "");
}

TEST(TopicCommands, TheSignalIsTheSystemsAgainAfterTheCheck)
{
    // The system's: the default, or a sanitizer's where one runs the test.
    struct sigaction before {};
    ::sigaction(SIGBUS, nullptr, &before);
    {
        // Empty views are enough here: no memory is read, only the installed SIGBUS action is
        // compared.
        const LostPageExit lostPageExit(std::string_view(), "f.rtf");
        {
            const LostPageExit another(std::string_view(), "g.pp");
            // A second watcher made while another exists still reports that it is watching.
            EXPECT_TRUE(another.watching());
        }
        struct sigaction during {};
        ::sigaction(SIGBUS, nullptr, &during);
        // The inner watcher is gone, yet the handler stays as long as the outer one lives.
        EXPECT_NE(during.sa_handler, before.sa_handler) << "the first one still watches";
    }
    struct sigaction current {};
    ::sigaction(SIGBUS, nullptr, &current);
    // The saved action is back only after the outermost watcher is destroyed.
    EXPECT_EQ(current.sa_handler, before.sa_handler);
}

} // namespace
