#include "HtmlSite.h"
#include "support/TempDir.h"

#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"
#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "settings/Settings.h"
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
        ToolSettings settings;
        LoadSettings(settings, LARK_TEMPLATE_FOLDER);
        RunRequest request;
        request.className = "TNimboCheckBox";
        request.classInfo = &nimboCheckBoxTypeInfo();
        request.methodFile = std::string(LARK_TEMPLATE_FOLDER) + "nimbocheckbox.txt";
        request.rtfFile = rtf;
        request.sections = {true, true, true};
        GenerationTables tables;
        ASSERT_TRUE(GenerateTopicFile(tables, settings, request));
    }
};

TEST_F(GeneratedTopics, CheckCleanWithTheExpectedTopics)
{
    const TopicDocument document = readTopicFile(rtf);
    const std::vector<TopicProblem> problems = checkTopics(document);
    EXPECT_EQ(warningLines(rtf, problems), "");
    EXPECT_EQ(checkJson(document, problems),
              readBytes(std::string(LARK_TOPICS_DATA) + "/nimbo_all_sections.json"));
}

TEST_F(GeneratedTopics, HtmlSiteLinksResolve)
{
    const TopicDocument document = readTopicFile(rtf);
    const std::string site = dir.file("site");
    const std::vector<std::string> written = exportHtml(document, site);
    EXPECT_EQ(written.size(), document.topics.size() + 2);
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(site))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>(written.begin(), written.end()));
    int links = 0;
    for (const std::string &name : files) {
        const std::string html = readBytes(site + "/" + name);
        EXPECT_EQ(html.find("class=\"undefined\""), std::string::npos) << name;
        for (const std::string &link : linksOf(html)) {
            EXPECT_TRUE(files.contains(link)) << name << " links to " << link;
            ++links;
        }
    }
    EXPECT_GT(links, 2 * static_cast<int>(document.topics.size()));
}

} // namespace
