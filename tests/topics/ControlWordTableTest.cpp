// Every control word of the reader's table, with every kind of parameter and
// of byte after it, in the body, in the font and colour tables and at the
// end of the file, reads the same with the fast paths (the cache of scanned
// words, the vector scan of text) as without them.
#include "ReadFixture.h"

#include "platform/FastPaths.h"
#include "topics/ControlWords.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// All a reading gives: topics, hotspots, problems, shown text and tables.
std::string everythingOf(const std::string &file)
{
    const TopicDocument document = readTopicText(file);
    std::string all = checkJson(document, checkTopics(document));
    for (const Topic &topic : document.topics)
        all += shownText(topic) + '\n';
    for (const TopicFont &font : document.fonts)
        all += std::to_string(font.number) + ' ' + font.name + ' ' + font.family + '\n';
    for (const TopicDocument::Colour &colour : document.colours)
        all += std::to_string(colour.red) + ',' + std::to_string(colour.green) + ',' +
               std::to_string(colour.blue) + (colour.automatic ? " auto\n" : "\n");
    return all + std::to_string(document.codePage) + ' ' + std::to_string(document.defaultFont);
}

class FastPathsOff {
public:
    FastPathsOff() { fast_paths::setEnabledForTesting(false); }
    ~FastPathsOff() { fast_paths::setEnabledForTesting(true); }
};

std::string readPlainly(const std::string &file)
{
    const FastPathsOff off;
    return everythingOf(file);
}

TEST(ControlWordTable, EveryWordReadsAlikeWithAndWithoutTheFastPaths)
{
    const std::string parameters[] = {"", "0", "-1", "7", "1234567", "12345678"};
    const std::string followers[] = {" ", "\\", "}", "x", ""};
    const std::string start = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}"
                              "{\\colortbl;\\red1\\green2\\blue3;}#{\\footnote a}${\\footnote T}";
    struct Place {
        const char *name;
        std::string before;
        std::string after;
    };
    const Place places[] = {
        {"body", start + "text \\", " more\\par}"},
        {"font table", "{\\rtf1{\\fonttbl{\\f1\\", " Name;}}#{\\footnote a} x}"},
        {"colour table", "{\\rtf1{\\colortbl;\\", ";}#{\\footnote a} x}"},
        {"end of file", start + "text \\", ""},
    };
    int words = 0;
    for (const ControlWordRow &row : controlWordRows()) {
        ++words;
        for (const Place &place : places)
            for (const std::string &parameter : parameters)
                for (const std::string &follower : followers) {
                    const std::string file =
                        place.before + std::string(row.name) + parameter + follower + place.after;
                    ASSERT_EQ(everythingOf(file), readPlainly(file)) << place.name << ": " << file;
                }
    }
    EXPECT_GT(words, 50);
}

TEST(ControlWordTable, EachNameHasOneRowAndIsFound)
{
    for (const ControlWordRow &row : controlWordRows()) {
        EXPECT_EQ(findControlWord(row.name), &row) << row.name;
        EXPECT_EQ(row.kind == WordKind::Symbol, row.character != 0) << row.name;
    }
    EXPECT_EQ(findControlWord("nowidctlpar"), nullptr);
    EXPECT_EQ(findControlWord("B"), nullptr) << "letter case counts";
}

} // namespace
