/*
 * Checks the topic file generated for the built-in check box. The fixture writes that file into a
 * temporary folder before each test. One test compares the check result with a stored JSON file,
 * both with the text read and with it dropped. The other test exports the file as an HTML site and
 * follows every link in it.
 */
#include "HtmlSite.h"
#include "support/GeneratedCheckBox.h"
#include "support/TempDir.h"

#include "topics/HtmlExport.h"
#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// The topic file of the built-in check box from the shipped templates, with
// every section and its events.
class GeneratedTopics : public testing::Test {
protected:
    TempDir dir;
    std::string rtf = dir.file("nimbo.rtf");

    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body when generation ends in anything other
        // than Written.
        ASSERT_EQ(generateCheckBoxTopics(LARK_TEMPLATE_FOLDER, rtf), GenerationEnd::Written);
    }
};

TEST_F(GeneratedTopics, CheckCleanWithTheExpectedTopics)
{
    const TopicDocument document = readTopicFile(rtf);
    const std::vector<TopicProblem> problems = checkTopics(document);
    EXPECT_EQ(warningLines(rtf, problems), "");
    const std::string expected =
        readBytes(std::string(LARK_TOPICS_DATA) + "/nimbo_all_sections.json");
    EXPECT_EQ(checkJson(document, problems), expected);
    // The command-line check reads without the text; it must find the same.
    const TopicDocument withoutText = readTopicFile(rtf, TopicText::Drop);
    EXPECT_EQ(checkJson(withoutText, checkTopics(withoutText)), expected);
}

TEST_F(GeneratedTopics, HtmlSiteLinksResolve)
{
    const TopicDocument document = readTopicFile(rtf);
    const std::string site = dir.file("site");
    const std::vector<std::string> written = exportHtml(document, site);
    // The site holds one page per topic plus two more files. The folder listing must match the
    // returned names exactly, so no unlisted file may be there.
    EXPECT_EQ(written.size(), document.topics.size() + 2);
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(site))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>(written.begin(), written.end()));
    int links = 0;
    for (const std::string &name : files) {
        const std::string html = readBytes(site + "/" + name);
        // A span of class undefined would mark a jump to a context string that no topic defines.
        EXPECT_EQ(html.find("class=\"undefined\""), std::string::npos) << name;
        for (const std::string &link : linksOf(html)) {
            EXPECT_TRUE(files.contains(link)) << name << " links to " << link;
            ++links;
        }
    }
    // On average there must be more than two links per topic, so an extractor that finds only a
    // few links cannot pass.
    EXPECT_GT(links, 2 * static_cast<int>(document.topics.size()));
}

} // namespace
