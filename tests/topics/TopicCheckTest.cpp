/*
 * Checks three outputs: the warning lines the checker prints for bad topic files, the table that
 * records where each context string is first defined, and the JSON report. Each malformed file
 * runs through both fixture paths, the whole-document read and the topic-by-topic read with a
 * TopicChecker. Both paths must give the same text, so neither may drop, add or reorder a warning.
 * The JSON tests compare whole strings, so key order, nulls and escaping are fixed exactly.
 */
#include "ReadFixture.h"

#include "topics/ContextStringLines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// `name` becomes the instantiated test's suffix through the lambda given to
// INSTANTIATE_TEST_SUITE_P, so each must be a distinct identifier. An empty `warnings` means the
// file must read with no warning at all.
struct MalformedFile {
    const char *name;
    std::string bytes;
    std::string warnings;
};

const std::string Topic2 = "{\\rtf1\r\n#{\\footnote a}${\\footnote A} x";

class MalformedFiles : public testing::TestWithParam<MalformedFile> {};

// Whether the file is kept whole or read topic by topic, as `check` reads it.
TEST_P(MalformedFiles, GiveTheirWarningLines)
{
    // The streaming reader must report positions and order exactly as the whole read does.
    EXPECT_EQ(warningsOf(GetParam().bytes), GetParam().warnings);
    EXPECT_EQ(warningsTopicByTopic(GetParam().bytes), GetParam().warnings);
}

// Boundary pairs pin the limits. A 32-letter control word passes and a 33-letter one fails.
// 2147483647 and -2147483648 pass as parameters and 2147483648 fails. 9999 groups inside the outer
// one pass. In "TooDeep", "{\rtf1 " takes 7 bytes, so the inner braces sit at columns 8 to 10007,
// and the 10000th one is reported. A missing brace is reported at end of file, which is 3:1 after
// a final CR or CRLF but 2:31 when there is no line end.
const MalformedFile malformedFiles[] = {
    {"NotRtf", "hello {\\rtf1 #{\\footnote a} x}", "f.rtf:1:1: warning: not an RTF file\n"},
    {"NotRtfEmpty", "", "f.rtf:1:1: warning: not an RTF file\n"},
    {"OnlyBlanksAndParagraphs", "{\\rtf1\\ansi\r\n \\par\\tab {\\v hidden}{\\*\\x text}}",
     "f.rtf:1:1: warning: file without topics\n"},
    {"ExtraClosingBrace", Topic2 + "}\r\n}", "f.rtf:3:1: warning: unbalanced groups\n"},
    {"MissingClosingBraceCrLf", Topic2 + "\r\n", "f.rtf:3:1: warning: unbalanced groups\n"},
    {"MissingClosingBraceCr", "{\\rtf1\r#{\\footnote a}${\\footnote A} x\r",
     "f.rtf:3:1: warning: unbalanced groups\n"},
    {"MissingClosingBraceNoLineEnd", Topic2, "f.rtf:2:31: warning: unbalanced groups\n"},
    {"ControlWordOf33Letters", Topic2 + "\\" + std::string(33, 'a') + " y}",
     "f.rtf:2:31: warning: control word too long\n"},
    {"ControlWordOf32Letters", Topic2 + "\\" + std::string(32, 'a') + " y}", ""},
    {"ParameterPastInt32", Topic2 + "\\fs2147483648 y}",
     "f.rtf:2:31: warning: control word too long\n"},
    {"ParameterAtInt32Limits", Topic2 + "\\fs2147483647\\li-2147483648 y}", ""},
    {"TooDeep", "{\\rtf1 " + std::string(10000, '{'),
     "f.rtf:1:1: warning: file without topics\nf.rtf:1:10007: warning: groups nested too "
     "deeply\n"},
    {"DeepestAllowed", Topic2 + std::string(9999, '{') + "y" + std::string(9999, '}') + "}", ""},
    {"UnknownCodePage", "{\\rtf1\\ansi\\ansicpg437\r\n#{\\footnote a}${\\footnote A} x}",
     "f.rtf:1:12: warning: unknown code page 437, read as 1252\n"},
    {"UndefinedJump",
     "{\\rtf1\r\n#{\\footnote a}${\\footnote A}\r\n{\\uldb Go on}{\\v  nowhere }\\par}",
     "f.rtf:3:19: warning: jump to undefined context string 'nowhere' ('Go on' in topic "
     "'a')\n"},
    {"UndefinedPopupInTopicWithOnlyATitle", "{\\rtf1\r\n${\\footnote Tips}{\\ul Tip}{\\v nope}}",
     "f.rtf:2:1: warning: topic without context string\n"
     "f.rtf:2:31: warning: popup to undefined context string 'nope' ('Tip' in topic "
     "'Tips')\n"},
    // Hotspots of blanks come before anything shows the stretch to be a topic.
    {"JumpsBeforeTheTopicIsKnown",
     "{\\rtf1\r\n{\\uldb  }{\\v one}{\\uldb Two}{\\v two}#{\\footnote a}${\\footnote A}}",
     "f.rtf:2:14: warning: jump to undefined context string 'one' ('' in topic 'a')\n"
     "f.rtf:2:33: warning: jump to undefined context string 'two' ('Two' in topic 'a')\n"},
    {"JumpInAStretchThatIsNoTopic",
     "{\\rtf1\r\n{\\uldb  }{\\v nowhere}\\page\r\n#{\\footnote a}${\\footnote A} x}", ""},
    {"DuplicateContextInOtherLetterCase",
     "{\\rtf1\r\n#{\\footnote Main}${\\footnote A} x\\page\r\n"
     "#{\\footnote b}#{\\footnote MAIN}${\\footnote B} y}",
     "f.rtf:3:15: warning: context string 'MAIN' defined twice (first on line 2)\n"},
    {"DuplicateContextOnOneLine", "{\\rtf1 #{\\footnote a}#{\\footnote A}${\\footnote T} x}",
     "f.rtf:1:22: warning: context string 'A' defined twice (first on line 1)\n"},
    {"JumpToATopicFurtherOnIsDefined",
     "{\\rtf1 #{\\footnote a}${\\footnote A}{\\uldb Next}{\\v B}{\\uldb Gone}{\\v c}\\page "
     "#{\\footnote b}${\\footnote B}\\par{\\uldb Back}{\\v A}}",
     "f.rtf:1:70: warning: jump to undefined context string 'c' ('Gone' in topic 'a')\n"},
    {"NoContextNoTitle", "{\\rtf1\r\nHello}",
     "f.rtf:2:1: warning: topic without context string\n"
     "f.rtf:2:1: warning: topic without title\n"},
    {"KeywordsWithoutContext", "{\\rtf1\r\n${\\footnote T}K{\\footnote k1}K{\\footnote k2} x}",
     "f.rtf:2:1: warning: topic without context string\n"
     "f.rtf:2:15: warning: keywords in a topic without context string\n"
     "f.rtf:2:30: warning: keywords in a topic without context string\n"},
    {"MacrosOtherFilesAndWindowsAreNotUndefined",
     "{\\rtf1 #{\\footnote a}${\\footnote A}{\\uldb M}{\\v !Back()}{\\uldb F}{\\v "
     "x@other.hlp}{\\strike S}{\\v %A>w}{\\ul P}{\\v *a@}}",
     ""},
    {"TabBetweenTextAndHiddenTextMakesNoHotspot",
     "{\\rtf1 #{\\footnote a}${\\footnote A}{\\uldb Go}\\tab{\\v nowhere}}", ""},
    {"StretchAfterTheLastPageWithoutTextIsNoTopic",
     "{\\rtf1 #{\\footnote a}${\\footnote A} x\\par\\page \\par {\\v hidden}\r\n}", ""},
};

// Names each instance after its MalformedFile::name, so a failure names the file it came from.
INSTANTIATE_TEST_SUITE_P(Check, MalformedFiles, testing::ValuesIn(malformedFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// Enough context strings alike but for their last letters to make the table
// grow several times and fill more than one block of text, and one longer
// than a block; each is found in any letter case, keeps its first line.
TEST(ContextStringLines, KeepsTheFirstLineOfEachAcrossGrowth)
{
    // `insert` returns nullopt for a new context string and otherwise the line first stored for
    // it, which must not be replaced.
    ContextStringLines lines;
    // Ids run from "Box.Prop.Property10000" to "Box.Prop.Property12999" and are 22 bytes each,
    // differing only in their last digits.
    const auto id = [](int i) { return "Box.Prop.Property" + std::to_string(10000 + i); };
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(lines.insert(id(i), i + 1), std::nullopt) << id(i);
    const std::string longId(100000, 'x');
    ASSERT_EQ(lines.insert(longId, 5000), std::nullopt);
    EXPECT_EQ(lines.insert(std::string(100000, 'X'), 5001), 5000);
    for (int i = 0; i < 3000; ++i) {
        std::string upper = id(i);
        for (char &c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        ASSERT_TRUE(lines.contains(upper)) << upper;
        ASSERT_EQ(lines.insert(upper, 9999), i + 1) << upper;
    }
    EXPECT_FALSE(lines.contains(id(3000)));
    // "Box.Prop.Property1000" is a prefix of ten stored ids, but a prefix must not match.
    EXPECT_FALSE(lines.contains("Box.Prop.Property1000"));
    EXPECT_FALSE(lines.contains(""));
    // An empty table must answer false, not fail.
    EXPECT_FALSE(ContextStringLines().contains("a"));
}

TEST(CheckJson, KeysInOrderNullsAndProblems)
{
    // The title's \'e9 is decoded through the default code page and must come out as UTF-8 in the
    // JSON. The "main>w" target splits into target "main" and window "w", and it is defined
    // because "Main" matches without regard to letter case. The text after \page makes a second
    // topic with no footnotes, which gives the null title, the empty arrays and two problems.
    const std::string file = "{\\rtf1\r\n#{\\footnote Main}${\\footnote T\\'e9}K{\\footnote k; "
                             "l}+{\\footnote seq:1} {\\uldb Here}{\\v main>w}\\par\r\n"
                             "{\\ul Pop}{\\v gone}{\\uldb Mac}{\\v !Exit()}\\page\r\nText}";
    const TopicDocument document = readTopicText(file);
    // In each hotspot, "defined" is true or false for a plain context string and null for the
    // macro "!Exit()". Each "line" and "column" is where the hidden target text starts. Problems
    // follow in source order.
    EXPECT_EQ(checkJson(document, checkTopics(document)),
              "{\"topics\":[{\"ids\":[\"Main\"],\"title\":\"T\xC3\xA9\",\"keywords\":[\"k\","
              "\"l\"],\"browse\":\"seq:1\",\"line\":2,\"hotspots\":["
              "{\"text\":\"Here\",\"target\":\"main\",\"window\":\"w\",\"file\":null,\"kind\":"
              "\"jump\",\"defined\":true,\"line\":2,\"column\":88},"
              "{\"text\":\"Pop\",\"target\":\"gone\",\"window\":null,\"file\":null,\"kind\":"
              "\"popup\",\"defined\":false,\"line\":3,\"column\":14},"
              "{\"text\":\"Mac\",\"target\":\"!Exit()\",\"window\":null,\"file\":null,\"kind\":"
              "\"jump\",\"defined\":null,\"line\":3,\"column\":34}]},"
              "{\"ids\":[],\"title\":null,\"keywords\":[],\"browse\":null,\"line\":4,"
              "\"hotspots\":[]}],"
              "\"problems\":[{\"kind\":\"undefined-jump\",\"line\":3,\"column\":14,\"message\":"
              "\"popup to undefined context string 'gone' ('Pop' in topic 'Main')\"},"
              "{\"kind\":\"no-context\",\"line\":4,\"column\":1,\"message\":\"topic without "
              "context string\"},{\"kind\":\"no-title\",\"line\":4,\"column\":1,\"message\":"
              "\"topic without title\"}]}\n");
}

// The one byte 0xFF in the title must come out as U+FFFD (EF BF BD) in the JSON instead of making
// checkJson fail.
TEST(CheckJson, InvalidUtf8IsReplacedNotRaised)
{
    TopicDocument document;
    document.topics.emplace_back();
    document.topics.back().title = std::string("bad \xFF byte");
    // An empty problem list still gives a full JSON object.
    const std::string json = checkJson(document, {});
    EXPECT_NE(json.find("\"title\":\"bad \xEF\xBF\xBD byte\""), std::string::npos) << json;
}

} // namespace
