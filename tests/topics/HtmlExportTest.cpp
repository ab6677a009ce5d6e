/*
 * Tests exporting a topic document as a static HTML site: the page name chosen for each topic,
 * which files land in the target folder, whether every link resolves, and what happens when the
 * folder cannot be made. Each test reads the same six-topic fixture, collidingTopics, through
 * readTopicText and passes it to topicPageNames or exportHtml. The site is then inspected on disk
 * with filesIn, readBytes and linksOf.
 */
#include "HtmlSite.h"
#include "ReadFixture.h"
#include "support/TempDir.h"

#include "platform/InOutError.h"
#include "topics/HtmlExport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Six topics whose context strings clash once letter case is folded and punctuation replaced:
// "Foo", "foo" and "FOO?" all fold towards "foo". The fourth topic has a title but no context
// string, the fifth carries keyword "key", and the sixth has an escaped character and a backslash
// in its context string.
const char *const collidingTopics =
    "{\\rtf1 #{\\footnote Foo}${\\footnote First} {\\uldb next}{\\v foo?}\\page "
    "#{\\footnote foo}${\\footnote Second} {\\uldb back}{\\v FOO}\\page "
    "#{\\footnote FOO?}${\\footnote Third} {\\uldb lost}{\\v nowhere} {\\ul tip}{\\v foo}\\page "
    "${\\footnote Untitled} <b>&\\page "
    "#{\\footnote foo-2}K{\\footnote key}${\\footnote Fifth} x\\page "
    "#{\\footnote Caf\\'e9 \\\\x}${\\footnote Sixth} y}";

// Lists only the names directly inside the folder, without recursing.
// std::filesystem::directory_iterator throws if the folder does not exist.
std::set<std::string> filesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Names follow topic order. "Foo" takes t-foo and "foo" collides, so it gets a -2 suffix. "FOO?"
// keeps its punctuation as an underscore. The fourth topic, with no context string, is named by
// its position. The fifth topic's "foo-2" meets the already generated t-foo-2 and so becomes
// t-foo-2-2.
TEST(HtmlExport, PageNamesFoldAndCollide)
{
    EXPECT_EQ(topicPageNames(readTopicText(collidingTopics)),
              (std::vector<std::string>{"t-foo.html", "t-foo-2.html", "t-foo_.html", "topic-4.html",
                                        "t-foo-2-2.html", "t-caf____x.html"}));
}

TEST(HtmlExport, WritesItsFilesOnlyAndOverwritesThem)
{
    TempDir dir;
    // The site folder is created beforehand, so the export meets a folder that already holds a
    // foreign file and an outdated index.
    const std::string site = dir.file("new/site");
    std::filesystem::create_directories(site);
    dir.write("new/site/keep.txt", "mine");
    dir.write("new/site/index.html", "stale and much longer than nothing at all");
    const TopicDocument document = readTopicText(collidingTopics);
    const std::vector<std::string> written = exportHtml(document, site);

    std::set<std::string> expected(written.begin(), written.end());
    // Two pages beyond one per topic, namely index.html and style.css, and no two written names
    // are the same.
    EXPECT_EQ(expected.size(), 2 + document.topics.size());
    expected.insert("keep.txt");
    EXPECT_EQ(filesIn(site), expected);
    EXPECT_EQ(readBytes(site + "/keep.txt"), "mine");
    // The longer stale index is replaced outright, not partly overwritten or appended to.
    EXPECT_EQ(readBytes(site + "/index.html").find("stale"), std::string::npos);
}

TEST(HtmlExport, EveryLinkFindsItsPage)
{
    TempDir dir;
    const std::string site = dir.file("site");
    const TopicDocument document = readTopicText(collidingTopics);
    exportHtml(document, site);
    const std::set<std::string> files = filesIn(site);
    for (const std::string &name : files) {
        const std::string html = readBytes(site + "/" + name);
        // The stylesheet is no HTML page, so the charset and script checks do not apply to it.
        if (name == "style.css")
            continue;
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos) << name;
        EXPECT_EQ(html.find("<script"), std::string::npos) << name;
        // Each href target, including the index's stylesheet link, must name a file that the
        // export wrote into the same folder.
        for (const std::string &link : linksOf(html))
            EXPECT_TRUE(files.contains(link)) << name << " links to " << link;
    }
    // The index lists every topic by title, in file order, then the keywords.
    const std::string index = readBytes(site + "/index.html");
    // The stylesheet link comes first, then one entry per topic in file order. t-foo-2-2.html
    // appears a second time because it is the only topic listed under keyword "key".
    EXPECT_EQ(linksOf(index),
              (std::vector<std::string>{"style.css", "t-foo.html", "t-foo-2.html", "t-foo_.html",
                                        "topic-4.html", "t-foo-2-2.html", "t-caf____x.html",
                                        "t-foo-2-2.html"}));
    EXPECT_NE(index.find(">Untitled</a>"), std::string::npos);
    EXPECT_NE(index.find("key: "), std::string::npos);

    // Jumps link by context string, letter case ignored; an undefined one is marked text.
    const std::string third = readBytes(site + "/t-foo_.html");
    // The third topic's jump to "nowhere" has no target topic, so it must appear as marked text
    // rather than a link.
    EXPECT_NE(third.find("class=\"undefined\""), std::string::npos);
    // The popup's target "foo" differs in case from the first topic's "Foo", yet it resolves to
    // t-foo.html.
    EXPECT_NE(third.find("<a class=\"popup\" href=\"t-foo.html\">"), std::string::npos);
    EXPECT_NE(readBytes(site + "/t-foo-2.html").find("<a class=\"jump\" href=\"t-foo.html\">"),
              std::string::npos);
    // The fourth topic's literal text "<b>&" must be escaped, not passed through as markup.
    EXPECT_NE(readBytes(site + "/topic-4.html").find("&lt;b&gt;&amp;"), std::string::npos);
    // The page title comes from the topic's title footnote, not its context string.
    EXPECT_NE(readBytes(site + "/t-caf____x.html").find("<title>Sixth</title>"), std::string::npos);
}

TEST(HtmlExport, AFolderThatCannotBeMadeFails)
{
    TempDir dir;
    dir.write("file", "x");
    // "file" is a regular file, so no folder can be made beneath it and the export must report
    // that as InOutError.
    EXPECT_THROW(exportHtml(readTopicText(collidingTopics), dir.file("file/site")), InOutError);
}

} // namespace
