/*
 * Tests the HTML Help output: the keyword index built by indexFileText, the text converters
 * windows1252Text and asciiHtmlText, and writeHtmlHelpProject, which fills a folder with the
 * project, contents and index files alongside the exported pages. Index cases go through
 * indexOutline, which reduces the sitemap to one line per keyword so each expectation stays short.
 * The ProjectFolder fixture writes a two-topic RTF file into a temporary folder; a test may assign
 * a new file to rtf before calling write(), which always reads the file rtf currently names. The
 * folder tests check the exact .hhp bytes, how the title is chosen, that [FILES] matches the
 * folder's contents, that the pages equal what exportHtml writes, and how links and pipes already
 * at the output names are treated.
 */
#include "TopicFiles.h"
#include "support/CaseName.h"
#include "support/TempDir.h"

#include "htmlhelp/HelpText.h"
#include "htmlhelp/HtmlHelpProject.h"
#include "topics/HtmlExport.h"
#include "topics/TopicReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sys/stat.h>

namespace {

// The index as lines "keyword: title=page, title=page".
std::string indexOutline(const std::string &hhk)
{
    // Captures the param kind and its quoted value; the value stops at the first double quote,
    // which works because quotes in titles come out as &quot;.
    static const std::regex param("<param name=\"(Name|Local)\" value=\"([^\"]*)\">");
    std::string out;
    std::string pending;
    bool first = true;
    for (std::size_t at = 0;;) {
        // Each object begins at "<LI> <OBJECT" and ends at the next "</OBJECT>"; the scan resumes
        // at that end, so each object is read once.
        const std::size_t start = hhk.find("<LI> <OBJECT", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = hhk.find("</OBJECT>", start);
        const std::string object = hhk.substr(start, end - start);
        at = end;
        // Reset for every object: its first param is the keyword, and each following Name and
        // Local pair becomes " title=page". An object holding k, A, t-a.html, B, t-b.html gives
        // "k: A=t-a.html B=t-b.html".
        first = true;
        for (auto it = std::sregex_iterator(object.begin(), object.end(), param);
             it != std::sregex_iterator(); ++it) {
            const std::string kind = (*it)[1];
            const std::string value = (*it)[2];
            if (first) {
                out += value + ":";
                first = false;
            } else if (kind == "Name") {
                out += " " + value;
            } else {
                out += "=" + value;
            }
        }
        // Each object ends its own line, so a document without objects gives "", which the "no
        // keywords" case expects.
        out += "\n";
    }
    return out;
}

// One index case: a description for naming, the topic file's RTF, and the expected indexOutline
// text.
struct IndexCase {
    std::string description;
    std::string rtf;
    std::string outline;
};

std::ostream &operator<<(std::ostream &out, const IndexCase &c)
{
    return out << c.description;
}

const IndexCase indexCases[] = {
    {"keywords sorted with letters folded, topics in file order",
     topicFile({topicRtf("a", "A", {}, {"beta"}), topicRtf("b", "B", {}, {"Alpha"}),
                topicRtf("c", "C", {}, {"beta", "alpha"})}),
     "Alpha: B=t-b.html C=t-c.html\nbeta: A=t-a.html C=t-c.html\n"},
    {"a keyword twice in one topic names it once",
     topicFile({topicRtf("a", "A", {}, {"x", "x;x"})}), "x: A=t-a.html\n"},
    {"a topic without a title is named by its context string",
     topicFile({topicRtf("a", "", {}, {"k"})}), "k: a=t-a.html\n"},
    {"a topic with neither is named by its page", topicFile({topicRtf("", "", {}, {"k"})}),
     "k: topic-1=topic-1.html\n"},
    {"characters beyond ASCII as references",
     topicFile({topicRtf("a", "Gr\\u252?n", {}, {"\\'c4rger & <mehr>"})}),
     "&#196;rger &amp; &lt;mehr&gt;: Gr&#252;n=t-a.html\n"},
    {"no keywords", topicFile({topicRtf("a", "A", {})}), ""},
};

class IndexFile : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexFile, ListsEveryKeywordWithItsTopics)
{
    const TopicDocument document = readTopicText(GetParam().rtf);
    // The same page names are handed to indexFileText, so the Local values match the pages the
    // export writes.
    EXPECT_EQ(indexOutline(indexFileText(document, topicPageNames(document))), GetParam().outline);
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexFile, testing::ValuesIn(indexCases),
                         [](const testing::TestParamInfo<IndexCase> &info) {
                             return caseName(info.param.description);
                         });

TEST(IndexFile, IsASitemapOfOneObjectPerKeyword)
{
    const TopicDocument document =
        readTopicText(topicFile({topicRtf("a", "A", {}, {"k"}), topicRtf("b", "B", {}, {"k"})}));
    // Exact bytes for one keyword shared by two topics: one object whose first Name is the
    // keyword, followed by a Name and Local pair for each topic.
    EXPECT_EQ(indexFileText(document, topicPageNames(document)),
              "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
              "<HTML>\r\n<HEAD>\r\n<meta name=\"GENERATOR\" content=\"Larkspindle\">\r\n</HEAD>\r\n"
              "<BODY>\r\n<UL>\r\n"
              "<LI> <OBJECT type=\"text/sitemap\">\r\n"
              "\t<param name=\"Name\" value=\"k\">\r\n"
              "\t<param name=\"Name\" value=\"A\">\r\n"
              "\t<param name=\"Local\" value=\"t-a.html\">\r\n"
              "\t<param name=\"Name\" value=\"B\">\r\n"
              "\t<param name=\"Local\" value=\"t-b.html\">\r\n"
              "\t</OBJECT>\r\n"
              "</UL>\r\n</BODY>\r\n</HTML>\r\n");
}

TEST(HelpText, Windows1252KeepsWhatTheCodePageHolds)
{
    // Each expectation pairs UTF-8 input with the code-page bytes it must yield. Characters the
    // code page lacks and malformed bytes both become '?'; tabs, CR, LF and DEL become blanks, so
    // CRLF gives two; quotes and markup characters pass through unchanged.
    EXPECT_EQ(windows1252Text("Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d \xc5\xb8"),
              "Caf\xe9 \x80 \x93q\x94 \x9f");
    EXPECT_EQ(windows1252Text("\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80"), "?? ?");
    EXPECT_EQ(windows1252Text("bad \xff\xc3 end \xed\xa0\x80"), "bad ?? end ???");
    EXPECT_EQ(windows1252Text("tab\tline\r\nend\x7f"), "tab line  end ");
    EXPECT_EQ(windows1252Text("\"quoted\" <&>"), "\"quoted\" <&>");
}

TEST(HelpText, AsciiHtmlEscapesAndRefersToTheRest)
{
    // Only ASCII is kept as is: other characters become decimal references, one per character even
    // beyond 16 bits, and a malformed byte becomes &#65533;, the Unicode replacement character.
    // Tabs become &#9;, while the apostrophe is left unescaped.
    EXPECT_EQ(asciiHtmlText("Caf\xc3\xa9 <b> & \"q\" \xe6\x97\xa5 \xf0\x9f\x98\x80"),
              "Caf&#233; &lt;b&gt; &amp; &quot;q&quot; &#26085; &#128512;");
    EXPECT_EQ(asciiHtmlText("bad \xff"), "bad &#65533;");
    EXPECT_EQ(asciiHtmlText("a\tb"), "a&#9;b");
    EXPECT_EQ(asciiHtmlText("'single' stays"), "'single' stays");
}

class ProjectFolder : public testing::Test {
protected:
    // dir is declared before rtf and out, and members are initialized in declaration order, so the
    // folder exists when those two initializers use it.
    TempDir dir;
    std::string rtf = dir.write(
        "My Help.rtf", topicFile({topicRtf("main", "Main \"page\" \\'e9", {{'j', "list"}}, {"k"}),
                                  topicRtf("list", "List", {})}));
    std::string out = dir.file("out");

    // A nullopt title lets the writer choose one; any given string, even an empty one, is passed
    // on as the title.
    HtmlHelpProject write(const std::optional<std::string> &title = std::nullopt)
    {
        return writeHtmlHelpProject(readTopicFile(rtf), rtf, out, title);
    }
};

TEST_F(ProjectFolder, TheProjectFileNamesEverythingTheTopicFileGives)
{
    const HtmlHelpProject project = write();
    // The base is the RTF file name without its extension, and every project file name below
    // derives from it.
    EXPECT_EQ(project.base, "My Help");
    // The title is converted to the code page. In [WINDOWS] its double quotes become apostrophes,
    // because that field is itself quoted. [FILES] lists index.html, then one page per topic in
    // file order, then style.css, and the default topic is the first topic's page.
    EXPECT_EQ(readBytes(out + "/My Help.hhp"),
              "[OPTIONS]\r\n"
              "Compatibility=1.1 or later\r\n"
              "Compiled file=My Help.chm\r\n"
              "Contents file=My Help.hhc\r\n"
              "Index file=My Help.hhk\r\n"
              "Default topic=t-main.html\r\n"
              "Default Window=main\r\n"
              "Display compile progress=No\r\n"
              "Full-text search=Yes\r\n"
              "Binary TOC=No\r\n"
              "Binary Index=No\r\n"
              "Language=0x409 English (United States)\r\n"
              "Title=Main \"page\" \xe9\r\n"
              "\r\n"
              "[WINDOWS]\r\n"
              "main=\"Main 'page' \xe9\",\"My Help.hhc\",\"My Help.hhk\",\"t-main.html\","
              "\"t-main.html\",,,,,0x40520,240,0x304e,[40,40,840,640],,,,0,0,0,0\r\n"
              "\r\n"
              "[FILES]\r\n"
              "index.html\r\n"
              "t-main.html\r\n"
              "t-list.html\r\n"
              "style.css\r\n");
}

TEST_F(ProjectFolder, TheTitleIsTheGivenOneElseTheFirstTopicsElseTheBaseName)
{
    // The given title goes through the code-page conversion. Without one, the first topic's title
    // is used; if that topic has no title, the RTF file's base name is used instead.
    EXPECT_EQ(write("Given \xe2\x80\x93 title").title, "Given \x96 title");
    EXPECT_EQ(write().title, "Main \"page\" \xe9");
    rtf = dir.write("untitled.rtf", topicFile({topicRtf("main", "", {})}));
    EXPECT_EQ(write().title, "untitled");
    EXPECT_EQ(write("").title, "") << "given, even empty";
}

TEST_F(ProjectFolder, AFileWithoutTopicsStartsAtTheIndexPage)
{
    // With no topics, no topic page exists, so the default topic and the listed files fall back to
    // the index page and the stylesheet.
    rtf = dir.write("empty.rtf", "{\\rtf1 }");
    const HtmlHelpProject project = write();
    EXPECT_EQ(project.defaultTopic, "index.html");
    EXPECT_EQ(project.title, "empty");
    EXPECT_EQ(project.files, (std::vector<std::string>{"index.html", "style.css"}));
}

// The names under [FILES] of a project file.
std::vector<std::string> listedFiles(const std::string &hhp)
{
    std::vector<std::string> names;
    // 9 skips the nine characters of "[FILES]\r\n". Each following CRLF-terminated line is one
    // name, and because the file ends in CRLF, the last find stops just before the end.
    std::size_t at = hhp.find("[FILES]\r\n") + 9;
    while (at < hhp.size()) {
        const std::size_t end = hhp.find("\r\n", at);
        names.push_back(hhp.substr(at, end - at));
        at = end + 2;
    }
    return names;
}

TEST_F(ProjectFolder, TheListedFilesAreTheFilesOnDiskByteForByte)
{
    // Names the page naming folds and numbers, and one a viewer would see
    // as another in a different letter case.
    rtf = dir.write("Odd.Name.rtf",
                    topicFile({topicRtf("Main", "M", {}), topicRtf("main", "M2", {}),
                               topicRtf("Caf\\'e9 x", "C", {}), topicRtf("", "No id", {})}));
    // "Main" and "main" would name the same page where letter case is ignored, and "Caf\'e9 x"
    // holds a non-ASCII letter and a blank, so page naming must fold and number them into distinct
    // names.
    const HtmlHelpProject project = write();
    EXPECT_EQ(project.base, "Odd.Name");
    const std::vector<std::string> listed = listedFiles(readBytes(out + "/Odd.Name.hhp"));
    EXPECT_EQ(listed, project.files);

    // The folder must hold exactly the listed files plus the three project files, which [FILES]
    // leaves out.
    std::set<std::string> onDisk;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        onDisk.insert(entry.path().filename().string());
    std::set<std::string> expected(listed.begin(), listed.end());
    // A set the size of the list shows no name is listed twice.
    EXPECT_EQ(expected.size(), listed.size()) << "each file once";
    expected.insert({"Odd.Name.hhp", "Odd.Name.hhc", "Odd.Name.hhk"});
    EXPECT_EQ(onDisk, expected);
    // Every listed name uses only lowercase ASCII letters, digits, dot, underscore and hyphen.
    for (const std::string &name : listed)
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789._-"),
                  std::string::npos)
            << name;
}

TEST_F(ProjectFolder, ThePagesAreTheExportsByteForByte)
{
    // Every file exportHtml writes must appear in out with the same bytes; files found only in out
    // are not checked here.
    write();
    const std::string html = dir.file("html");
    exportHtml(readTopicFile(rtf), html);
    for (const auto &entry : std::filesystem::directory_iterator(html)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(readBytes(out + "/" + name), readBytes(entry.path().string())) << name;
    }
}

TEST_F(ProjectFolder, ItsOwnFilesReplaceLinksAndPipesInsteadOfFollowingThem)
{
    // Before writing, the contents name is a link to a file outside the folder, the index name is
    // a FIFO, and the project name is a link to a file that does not exist.
    std::filesystem::create_directories(out);
    const std::string elsewhere = dir.write("elsewhere.txt", "keep me");
    std::filesystem::create_symlink(elsewhere, out + "/My Help.hhc");
    ASSERT_EQ(::mkfifo((out + "/My Help.hhk").c_str(), 0644), 0);
    std::filesystem::create_symlink(dir.file("missing"), out + "/My Help.hhp");

    write();
    // The linked file keeps its bytes, so the writer did not write through the link.
    EXPECT_EQ(readBytes(elsewhere), "keep me");
    for (const char *name : {"My Help.hhc", "My Help.hhk", "My Help.hhp"}) {
        // symlink_status does not follow links, so this holds only if each name is now a plain
        // file.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(out + "/" + name)))
            << name;
    }
    // The dangling link's target was not created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    std::size_t hidden = 0;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        hidden += entry.path().filename().string().starts_with(".");
    EXPECT_EQ(hidden, 0u) << "no temporary file is left";
}

} // namespace
