/*
 * Runs the htmlhelp command through runCliWith against a two-topic RTF file, then checks the files
 * it writes, what it prints and its exit status. The first test passes a compiler path that does
 * not exist and expects no book.chm, so a successful run writes only the project files. The later
 * tests check how the title reaches the project file, and that usage errors give status 2 while
 * file errors give status 1.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Two topics, main and b, joined by a jump, so the output has one page per topic: t-main.html and
// t-b.html.
const char *const topics =
    "{\\rtf1 #{\\footnote main}${\\footnote Main} {\\uldb next}{\\v b}\\page "
    "#{\\footnote b}${\\footnote B}K{\\footnote key} b}";

TEST(HtmlHelpCommand, WritesTheProjectIntoTheFolderAndRunsNothing)
{
    TempDir dir;
    const std::string rtf = dir.write("book.rtf", topics);
    // The folder does not exist yet, so the command must create new and out inside it.
    const std::string out = dir.file("new/out");
    const CliResult result =
        runCliWith({"htmlhelp", rtf, "--out", out, "--compiler", dir.file("never-run")});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    for (const char *name :
         {"book.hhp", "book.hhc", "book.hhk", "index.html", "style.css", "t-main.html", "t-b.html"})
        EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + name)) << name;
    EXPECT_FALSE(std::filesystem::exists(out + "/book.chm"));
    EXPECT_NE(readBytes(out + "/book.hhp").find("\r\nTitle=Main\r\n"), std::string::npos);
}

TEST(HtmlHelpCommand, TakesTheTitleGiven)
{
    TempDir dir;
    const std::string rtf = dir.write("book.rtf", topics);
    EXPECT_EQ(runCliWith({"htmlhelp", rtf, "--out", dir.path(), "--title", "My \"book\""}).status,
              0);
    const std::string hhp = readBytes(dir.file("book.hhp"));
    EXPECT_NE(hhp.find("\r\nTitle=My \"book\"\r\n"), std::string::npos);
    // Double quotes in the title become single quotes in the window definition: My "book" yields
    // "My 'book'".
    EXPECT_NE(hhp.find("\r\nmain=\"My 'book'\",\"book.hhc\""), std::string::npos);
}

TEST(HtmlHelpCommand, UsageAndFileErrors)
{
    TempDir dir;
    const std::string rtf = dir.write("book.rtf", topics);
    EXPECT_EQ(runCliWith({"htmlhelp", rtf}).status, 2) << "--out is required";
    EXPECT_EQ(runCliWith({"htmlhelp", "--out", dir.path()}).status, 2) << "FILE is required";
    EXPECT_EQ(runCliWith({"htmlhelp", rtf, "--out", dir.path(), "--bogus"}).status, 2);

    const CliResult missing = runCliWith({"htmlhelp", dir.file("none.rtf"), "--out", dir.path()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, dir.file("none.rtf") + ": File not found\n");

    // A regular file named taken stands where --out needs a folder, so creating the folder fails
    // with status 1.
    dir.write("taken", "a file where the folder should be");
    EXPECT_EQ(runCliWith({"htmlhelp", rtf, "--out", dir.file("taken")}).status, 1);
}

} // namespace
