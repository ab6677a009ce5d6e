// Compiling and checking the HTML Help project: fake compilers that fail in
// the ways real ones do, and chmcmd itself where it is installed.
#include "TopicFiles.h"
#include "support/GeneratedCheckBox.h"
#include "support/TempDir.h"

#include "htmlhelp/CompiledHelpCheck.h"
#include "htmlhelp/ContentsTree.h"
#include "htmlhelp/HtmlHelpCompiler.h"
#include "htmlhelp/HtmlHelpProject.h"
#include "platform/ProcessRun.h"
#include "topics/HtmlExport.h"
#include "topics/KeywordIndex.h"
#include "topics/TopicLookup.h"
#include "topics/TopicReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Found once for the whole test program from an empty given path and empty setting, so it comes
// from PATH. It stays empty when chmcmd is not installed, and each test that needs it checks for
// that and skips.
const std::string chmcmd = findHtmlHelpCompiler("", "");

// A compiler of the test's own: a shell script run in the project's folder
// with the project file as $1; CHMCMD names the real compiler.
std::string fakeCompiler(const TempDir &dir, const std::string &name, const std::string &body)
{
    // The script sets CHMCMD to the real compiler and derives CHM from $1 by stripping .hhp and
    // adding .chm, so book.hhp gives book.chm, the file the tool checks; body then runs with both.
    const std::string path = dir.write(name, "#!/bin/sh\nCHMCMD='" + chmcmd +
                                                 "'\nCHM=\"${1%.hhp}.chm\"\n" + body + "\n");
    // Owner read, write and execute are added so the tool can start the script directly.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    return path;
}

// Each test gets a fresh folder holding a three-topic RTF book and its HTML Help project in out.
// Members are initialised in declaration order, which matters: rtf needs dir, and project needs
// rtf and out.
class CompileCheck : public testing::Test {
protected:
    TempDir dir;
    // main has hotspots to b and c, and b shares the keyword key with main, so pages, contents and
    // index all have something to check.
    std::string rtf = dir.write(
        "book.rtf", topicFile({topicRtf("main", "Main \\'e9", {{'j', "b"}, {'p', "c"}}, {"key"}),
                               topicRtf("b", "B", {}, {"key", "other"}), topicRtf("c", "C", {})}));
    std::string out = dir.file("out");
    HtmlHelpProject project = writeHtmlHelpProject(readTopicFile(rtf), rtf, out, std::nullopt);
    // Where the compiled file is expected; every problem line from compileHtmlHelp below begins
    // with this path.
    std::string chm = out + "/book.chm";

    HtmlHelpBuild compileWith(const std::string &body)
    {
        // The script is written afresh under one name, so each call replaces the previous body.
        return compileHtmlHelp(project, fakeCompiler(dir, "fake-compiler", body));
    }
    void needChmcmd()
    {
        // Marks the test skipped when chmcmd was not found.
        if (chmcmd.empty())
            GTEST_SKIP() << "chmcmd is not installed (scripts/install-deps.sh --tests installs "
                            "fp-utils-3.2.2)";
    }
};

using Lines = std::vector<std::string>;

// The script records its working folder, argument count and first argument. The tool must run it
// in the canonical out folder with the bare book.hhp as its only argument. It must gather stdout
// then stderr into compilerOutput, and report made false because no .chm appeared.
TEST_F(CompileCheck, TheCompilerGetsTheProjectFileAloneInItsFolder)
{
    const std::string record = dir.file("record");
    const HtmlHelpBuild build =
        compileWith("pwd > '" + record + "'; echo \"$#:$1\" >> '" + record +
                    "'; echo said on stdout; echo said on stderr >&2; exit 0");
    EXPECT_EQ(readBytes(record), fs::canonical(out).string() + "\n1:book.hhp\n");
    EXPECT_EQ(build.compilerOutput, "said on stdout\nsaid on stderr\n");
    EXPECT_TRUE(build.compilerRan);
    EXPECT_FALSE(build.made);
}

TEST_F(CompileCheck, ExitingZeroWithoutAFileFails)
{
    // A zero exit status is not enough: without a .chm the single problem is that it was not made.
    const HtmlHelpBuild build = compileWith("exit 0");
    EXPECT_FALSE(build.made);
    EXPECT_EQ(build.problems, Lines{chm + ": was not made"});
}

TEST_F(CompileCheck, AnEarlierRunsFileDoesNotPassForThisRuns)
{
    // A .chm already in out before the run still counts as not made, so a leftover cannot pass for
    // this run's result.
    const std::string earlier = dir.write("out/book.chm", "an earlier file");
    const HtmlHelpBuild build = compileWith("exit 0");
    EXPECT_EQ(build.problems, Lines{chm + ": was not made"});
}

TEST_F(CompileCheck, Exiting217WithAnEmptyFileFails)
{
    // The script leaves a zero-byte .chm and exits 217; the problem reported is the empty file.
    const HtmlHelpBuild build = compileWith(": > \"$CHM\"; exit 217");
    EXPECT_FALSE(build.made);
    EXPECT_EQ(build.problems, Lines{chm + ": is empty (0 bytes)"});
}

TEST_F(CompileCheck, AFileThatIsNoHtmlHelpFails)
{
    // A file that exists and is not empty is still rejected when it cannot be read as HTML Help.
    const HtmlHelpBuild build = compileWith("echo 'ITSF but not really' > \"$CHM\"");
    EXPECT_EQ(build.problems, Lines{chm + ": cannot be read as HTML Help"});
}

TEST_F(CompileCheck, ACompilerThatCannotBeStartedSaysSo)
{
    const std::string missing = dir.file("no-such-compiler");
    // A path naming no file gives compilerRan false and a problem naming that path; an empty
    // compiler path instead gives the message about PATH.
    const HtmlHelpBuild build = compileHtmlHelp(project, missing);
    EXPECT_FALSE(build.compilerRan);
    EXPECT_EQ(build.problems, Lines{chm + ": the HTML Help compiler " + missing +
                                    " could not be started or did not end"});
    EXPECT_EQ(compileHtmlHelp(project, "").problems,
              Lines{chm + ": no HTML Help compiler: chmcmd is not in any folder of PATH"});
}

TEST_F(CompileCheck, ARelativeCompilerPathIsTheToolsNotTheProjectFolders)
{
    // The script lives in dir while the compiler runs in out. The working folder is switched to
    // dir only around the call and restored before the check, so ./relative-compiler must resolve
    // against the tool's working folder at the call.
    fakeCompiler(dir, "relative-compiler", "exit 0");
    const fs::path old = fs::current_path();
    fs::current_path(dir.path());
    const HtmlHelpBuild build = compileHtmlHelp(project, "./relative-compiler");
    fs::current_path(old);
    EXPECT_TRUE(build.compilerRan);
}

TEST(FindHtmlHelpCompiler, GivenElseSettingElseChmcmdFromPath)
{
    TempDir dir;
    fs::create_directories(dir.file("bin"));
    fs::create_directories(dir.file("other"));
    fakeCompiler(dir, "bin/chmcmd", "exit 0");
    dir.write("other/chmcmd", "not executable");
    // The search path runs through a missing folder, an empty element, a folder whose chmcmd is
    // not executable, and bin; only bin's executable chmcmd is found.
    const std::string path = dir.file("missing") + "::" + dir.file("other") + ":" + dir.file("bin");
    // A given path wins over the setting, and the setting over PATH, each returned as it stands; a
    // setting of only spaces and tabs counts as none.
    EXPECT_EQ(findHtmlHelpCompiler("/given", "/set", path), "/given");
    EXPECT_EQ(findHtmlHelpCompiler("", "/set", path), "/set");
    EXPECT_EQ(findHtmlHelpCompiler("", " \t", path), dir.file("bin/chmcmd"));
    // No executable chmcmd on the search path, or an empty search path, gives the empty string.
    EXPECT_EQ(findHtmlHelpCompiler("", "", dir.file("other")), "");
    EXPECT_EQ(findHtmlHelpCompiler("", "", ""), "");
}

// The fuzz target's project: each file holds its own name and a line end.
CompiledHelpExpectation seedProject(const TempDir &dir, const std::string &chm)
{
    // Each file holds its own name and a newline, so pages of the good seed compare equal to
    // these.
    for (const char *name : {"index.html", "style.css", "t-a.html", "f.hhc", "f.hhk"})
        dir.write(name, std::string(name) + "\n");
    // The seed is copied from the LARK_CHM_SEEDS folder under the name f.chm that the expectation
    // uses.
    fs::copy_file(std::string(LARK_CHM_SEEDS) + "/" + chm, dir.file("f.chm"));
    // The expectation gives the folder, the compiled file, the pages it must hold, the contents
    // and index files, and the title Title.
    return {dir.path(), "f.chm", {"index.html", "t-a.html", "style.css"},
            "f.hhc",    "f.hhk", "Title"};
}

TEST(CompiledHelpCheck, ADamagedFileEndsLibchmNotTheTool)
{
    TempDir good;
    // The good seed yields no problem lines at all.
    EXPECT_EQ(checkCompiledHelp(seedProject(good, "project.chm")), Lines{});
    // The reset table's directory entry names section 5, which libchm takes
    // for a compressed one before it has any means to decompress.
    TempDir damaged;
    // The damaged seed must come back as one problem line rather than end the test program; lines
    // from checkCompiledHelp carry no file path, unlike build.problems.
    EXPECT_EQ(checkCompiledHelp(seedProject(damaged, "reset-table-in-section-5.chm")),
              Lines{"cannot be read as HTML Help (libchm stopped with signal 8)"});
}

// Faults planted into what chmcmd compiles: the folder is changed for the
// compiler's run and put back before the check.
TEST_F(CompileCheck, APageMissingFromTheCompiledFileFails)
{
    // sed copies the project to x.hhp without the t-b.html line, and --no-html-scan keeps chmcmd
    // from adding the page through links, so the .chm lacks it; x.hhp is removed afterwards.
    needChmcmd();
    // Left out of [FILES], and not looked for in the pages that link to it.
    const HtmlHelpBuild build = compileWith("LC_ALL=C sed '/^t-b.html/d' book.hhp > x.hhp; "
                                            "\"$CHMCMD\" --no-html-scan x.hhp; rm x.hhp");
    EXPECT_EQ(build.problems, Lines{chm + ": t-b.html is missing"}) << build.compilerOutput;
}

TEST_F(CompileCheck, APageHeldUnderAnotherLetterCaseIsMissing)
{
    needChmcmd();
    // The page is renamed T-B.html on disk and in the project, compiled, then renamed back. The
    // check still reports t-b.html missing, so names inside the .chm are compared with their
    // letter case.
    const HtmlHelpBuild build =
        compileWith("LC_ALL=C sed 's/^t-b.html/T-B.html/' book.hhp > x.hhp; mv t-b.html T-B.html; "
                    "\"$CHMCMD\" --no-html-scan x.hhp; mv T-B.html t-b.html; rm x.hhp");
    EXPECT_EQ(build.problems, Lines{chm + ": t-b.html is missing"}) << build.compilerOutput;
}

TEST_F(CompileCheck, ChmcmdFailingOnAMissingPageLeavesAnEmptyFile)
{
    needChmcmd();
    // Moving the page out makes chmcmd fail; the script saves the status, puts the page back and
    // exits with that status. chmcmd leaves an empty .chm, and its output names the page.
    const HtmlHelpBuild build = compileWith("mv t-b.html ../t-b.html; \"$CHMCMD\" \"$1\"; "
                                            "status=$?; mv ../t-b.html t-b.html; exit $status");
    EXPECT_EQ(build.problems, Lines{chm + ": is empty (0 bytes)"});
    EXPECT_NE(build.compilerOutput.find("t-b.html"), std::string::npos) << build.compilerOutput;
}

TEST_F(CompileCheck, FilesThatDifferFail)
{
    needChmcmd();
    // One grown, one changed in place.
    const std::string css = readBytes(out + "/style.css");
    // Both files are copied aside, changed, compiled and restored, so the folder holds the
    // originals and the .chm the changed ones. echo appends ten characters and a newline, 11
    // bytes, so a 400-byte style.css compiles as 411 and the sizes are reported. <body> to <BODY>
    // keeps t-c.html's size, so only the difference is reported.
    const HtmlHelpBuild build = compileWith(
        "cp style.css ../keep.css; cp t-c.html ../keep.html; echo '/* more */' >> style.css; "
        "LC_ALL=C sed -i 's/<body>/<BODY>/' t-c.html; \"$CHMCMD\" \"$1\"; "
        "mv ../keep.css style.css; mv ../keep.html t-c.html");
    // The expected list puts the t-c.html line before the style.css line.
    EXPECT_EQ(build.problems, (Lines{chm + ": t-c.html differs from " + out + "/t-c.html",
                                     chm + ": style.css differs from " + out + "/style.css (" +
                                         std::to_string(css.size() + 11) + " bytes, not " +
                                         std::to_string(css.size()) + ")"}))
        << build.compilerOutput;
}

TEST_F(CompileCheck, ContentsIndexAndTitleAreChecked)
{
    needChmcmd();
    // The project copy changes the title and names x.hhc, x.hhk and x.chm, and the result is
    // renamed to book.chm. The check then finds book.hhc and book.hhk absent inside and reports
    // each named file and the title against the project's. The expected title carries the RTF
    // escape \'e9 as the single byte 0xE9.
    const HtmlHelpBuild build = compileWith(
        "LC_ALL=C sed -e 's/^Title=.*/Title=Another/' -e 's/^Contents file=.*/Contents "
        "file=x.hhc/' "
        "-e 's/^Index file=.*/Index file=x.hhk/' -e 's/^Compiled file=.*/Compiled file=x.chm/' "
        "book.hhp > x.hhp; cp book.hhc x.hhc; echo changed > x.hhk; \"$CHMCMD\" x.hhp; "
        "mv x.chm book.chm; rm x.hhp x.hhc x.hhk");
    EXPECT_EQ(build.problems, (Lines{chm + ": book.hhc is missing", chm + ": book.hhk is missing",
                                     chm + ": names contents file \"x.hhc\", not \"book.hhc\"",
                                     chm + ": names index file \"x.hhk\", not \"book.hhk\"",
                                     chm + ": names title \"Another\", not \"Main \xe9\""}))
        << build.compilerOutput;
}

TEST_F(CompileCheck, ChmcmdMakesAFileThatPassesEveryCheck)
{
    needChmcmd();
    // The real compiler on the unchanged project must pass every check.
    const HtmlHelpBuild build = compileHtmlHelp(project, chmcmd);
    EXPECT_TRUE(build.made) << build.compilerOutput;
    EXPECT_EQ(build.problems, Lines{});
}

// Hundreds of pages take a directory of many chunks, whose first one
// chmcmd's header does not name as the first.
TEST(HtmlHelpOfManyTopics, EveryPageIsFound)
{
    // A plain TEST without the fixture, so it checks chmcmd and skips inline.
    if (chmcmd.empty())
        GTEST_SKIP() << "chmcmd is not installed (scripts/install-deps.sh --tests installs "
                        "fp-utils-3.2.2)";
    TempDir dir;
    std::string rtf = "{\\rtf1\\ansi\n";
    // 400 topics, each with a jump to the next and the shared keyword key, make the project large
    // enough for the many-chunk directory.
    for (int i = 0; i < 400; ++i)
        rtf += topicRtf("topic" + std::to_string(i), "Topic " + std::to_string(i),
                        {{'j', "topic" + std::to_string(i + 1)}}, {"key"});
    rtf += "}";
    const std::string file = dir.write("many.rtf", rtf);
    const HtmlHelpProject project =
        writeHtmlHelpProject(readTopicFile(file), file, dir.file("help"), std::nullopt);
    const HtmlHelpBuild build = compileHtmlHelp(project, chmcmd);
    EXPECT_TRUE(build.made) << testing::PrintToString(build.problems);
}

// The whole way, from the shipped templates: the topic file of the built-in
// check box with every section and its events.
TEST(HtmlHelpOfTheBuiltInClass, CompilesWithChmcmdAndHoldsEveryTopic)
{
    if (chmcmd.empty())
        GTEST_SKIP() << "chmcmd is not installed (scripts/install-deps.sh --tests installs "
                        "fp-utils-3.2.2)";
    TempDir dir;
    const std::string rtf = dir.file("nimbo.rtf");
    // ASSERT stops the test if generation from the shipped templates does not write the file.
    ASSERT_EQ(generateCheckBoxTopics(LARK_TEMPLATE_FOLDER, rtf), GenerationEnd::Written);

    const TopicDocument document = readTopicFile(rtf);
    const HtmlHelpProject project =
        writeHtmlHelpProject(document, rtf, dir.file("help"), std::nullopt);
    const HtmlHelpBuild build = compileHtmlHelp(project, chmcmd);
    ASSERT_TRUE(build.made) << build.compilerOutput << testing::PrintToString(build.problems);
    // The check compared every page, the contents and the index inside the
    // file with those in the folder; here they are held against the topics.
    ASSERT_EQ(project.files.size(), document.topics.size() + 2);

    // Main page, then the three lists, then each page under its list.
    const std::vector<ContentsEntry> contents = contentsEntries(document);
    ASSERT_EQ(contents.size(), document.topics.size());
    // The main page, topic 0, is the first entry, at depth 0.
    EXPECT_EQ(contents[0], (ContentsEntry{0, 0}));
    std::vector<std::size_t> lists;
    for (const ContentsEntry &entry : contents)
        if (entry.depth == 1)
            lists.push_back(entry.topic);
    // Exactly topics 1, 2 and 3, the three lists, sit at depth 1.
    EXPECT_EQ(lists, (std::vector<std::size_t>{1, 2, 3}));
    std::size_t list = 0;
    // Each depth-1 entry becomes the current list; every other entry after it must be at depth 2
    // and be the target of one of that list topic's hotspots.
    for (std::size_t i = 1; i < contents.size(); ++i) {
        if (contents[i].depth == 1) {
            list = contents[i].topic;
            continue;
        }
        EXPECT_EQ(contents[i].depth, 2) << i;
        bool linked = false;
        for (const Hotspot &h : document.topics[list].hotspots)
            linked = linked || findTopic(document, h.target) == static_cast<int>(contents[i].topic);
        EXPECT_TRUE(linked) << "topic " << contents[i].topic << " under list " << list;
    }
    const std::vector<std::string> pages = topicPageNames(document);
    const std::string hhc = readBytes(project.pathOf(project.contentsFile()));
    // Each topic page must appear as a Local value in the contents file.
    for (const std::string &page : pages)
        EXPECT_NE(hhc.find("\"Local\" value=\"" + page + "\""), std::string::npos) << page;

    // Every keyword with every topic that carries it.
    const std::string hhk = readBytes(project.pathOf(project.indexFile()));
    const std::vector<KeywordEntry> keywords = keywordIndex(document);
    ASSERT_FALSE(keywords.empty());
    // Each search starts where the last keyword was found, so keywords must appear in the index in
    // keywordIndex's order. The object text up to </OBJECT> must hold a Local value for every
    // topic carrying that keyword.
    std::size_t at = 0;
    for (const KeywordEntry &keyword : keywords) {
        at = hhk.find("<LI> <OBJECT type=\"text/sitemap\">\r\n\t<param name=\"Name\" value=\"" +
                          keyword.keyword + "\">",
                      at);
        ASSERT_NE(at, std::string::npos) << keyword.keyword;
        const std::string object = hhk.substr(at, hhk.find("</OBJECT>", at) - at);
        for (int t : keyword.topics)
            EXPECT_NE(object.find("\"Local\" value=\"" + pages[static_cast<std::size_t>(t)] + "\""),
                      std::string::npos)
                << keyword.keyword;
    }
}

} // namespace
