/*
 * Tests that contentsEntries walks a topic document breadth first from its first topic along jump
 * and popup hotspots, and that contentsFileText nests that walk as a sitemap. Each WalkCase builds
 * RTF text with topicFile and topicRtf, parses it with readTopicText, and compares the walk
 * against a one-line outline, so a whole tree reads as a short string. Topics the walk never
 * reaches follow at depth 0 in file order. A 20000-topic chain checks that depth is not bounded by
 * recursion, and a last test pins the exact sitemap bytes, including escaping and nesting.
 */
#include "TopicFiles.h"
#include "support/CaseName.h"

#include "htmlhelp/ContentsTree.h"
#include "htmlhelp/HtmlHelpProject.h"
#include "topics/HtmlExport.h"
#include "topics/TopicReader.h"

#include <gtest/gtest.h>

namespace {

// The contents as one line: each topic by its first context string (else
// its title), with a dot per level of depth, separated by blanks.
std::string outline(const TopicDocument &document)
{
    std::string line;
    // contentsEntries yields entries in outline order, each holding an index into document.topics
    // and a depth, and the loop keeps that order, so the string mirrors the walk exactly.
    for (const ContentsEntry &entry : contentsEntries(document)) {
        const Topic &topic = document.topics[entry.topic];
        if (!line.empty())
            line += ' ';
        // Depth 0 adds no dots, so the root and unreached topics appear bare; an entry for topic d
        // at depth 2 gives "..d".
        line += std::string(static_cast<std::size_t>(entry.depth), '.');
        // A topic without context strings shows its title, which is how "Untitled" appears in one
        // expectation; "?" stands in only when it has neither.
        line += topic.ids.empty() ? topic.title.value_or("?") : topic.ids.front();
    }
    return line;
}

// One parameterized case: description names it in test names and failure output, rtf is a whole
// topic file, and outline is the string outline() must return.
struct WalkCase {
    std::string description;
    std::string rtf;
    std::string outline;
};

// Lets gtest print a case by its description instead of dumping its RTF bytes.
std::ostream &operator<<(std::ostream &out, const WalkCase &c)
{
    return out << c.description;
}

// First case traced: a is depth 0 and queues b and c at depth 1; visiting b, c is already taken,
// so only d is new at depth 2; visiting c, d is taken and e is new at depth 2. A topic thus sits
// under the first topic in breadth order that reaches it, giving "a .b ..d .c ..e".
const WalkCase walkCases[] = {
    {"children in hotspot order, breadth first",
     topicFile({topicRtf("a", "A", {{'j', "b"}, {'j', "c"}}),
                topicRtf("b", "B", {{'j', "c"}, {'j', "d"}}),
                topicRtf("c", "C", {{'j', "d"}, {'j', "e"}}), topicRtf("d", "D", {}),
                topicRtf("e", "E", {})}),
     "a .b ..d .c ..e"},
    {"breadth first, not depth first: a deeper first jump does not win",
     topicFile({topicRtf("a", "A", {{'j', "b"}, {'j', "c"}}), topicRtf("b", "B", {{'j', "c"}}),
                topicRtf("c", "C", {})}),
     "a .b .c"},
    {"cycles end the walk",
     topicFile({topicRtf("a", "A", {{'j', "b"}}), topicRtf("b", "B", {{'j', "a"}, {'j', "c"}}),
                topicRtf("c", "C", {{'j', "b"}, {'j', "c"}, {'j', "a"}})}),
     "a .b ..c"},
    {"a topic that jumps to itself", topicFile({topicRtf("a", "A", {{'j', "a"}})}), "a"},
    {"unreached topics follow at the top level in file order",
     topicFile({topicRtf("a", "A", {{'j', "c"}}), topicRtf("b", "B", {}), topicRtf("c", "C", {}),
                topicRtf("d", "D", {{'j', "b"}})}),
     "a .c b d"},
    {"a jump into another help file leads nowhere",
     topicFile({topicRtf("a", "A", {{'j', "b@other.hlp"}, {'j', "c@other.hlp>main"}}),
                topicRtf("b", "B", {}), topicRtf("c", "C", {})}),
     "a b c"},
    {"a macro leads nowhere, even one naming a topic",
     topicFile({topicRtf("a", "A", {{'j', "!JumpId(`f.hlp',`b')"}, {'j', "!b"}}),
                topicRtf("b", "B", {})}),
     "a b"},
    {"popups are followed like jumps, in hotspot order",
     topicFile({topicRtf("a", "A", {{'p', "c"}, {'j', "b"}}), topicRtf("b", "B", {{'p', "d"}}),
                topicRtf("c", "C", {}), topicRtf("d", "D", {})}),
     "a .c .b ..d"},
    {"a window after the context string still leads to the topic",
     topicFile({topicRtf("a", "A", {{'j', "b>second"}, {'p', "%c"}, {'j', "*d"}}),
                topicRtf("b", "B", {}), topicRtf("c", "C", {}), topicRtf("d", "D", {})}),
     "a .b .c .d"},
    {"undefined context strings lead nowhere",
     topicFile({topicRtf("a", "A", {{'j', "nowhere"}, {'j', "b"}}), topicRtf("b", "B", {})}),
     "a .b"},
    {"context strings match in any letter case, through any of a topic's strings",
     topicFile({topicRtf("a", "A", {{'j', "B"}, {'j', "C_TWO"}}), topicRtf("b", "B", {}),
                "#{\\footnote c}#{\\footnote c_two}${\\footnote C} Text\\page\n"}),
     "a .b .c"},
    {"a string defined twice leads to its first topic",
     topicFile(
         {topicRtf("a", "A", {{'j', "b"}}), topicRtf("b", "B", {}), topicRtf("b", "Second B", {})}),
     "a .b b"},
    {"the first topic is the root even when others jump to it",
     topicFile({topicRtf("a", "A", {}), topicRtf("b", "B", {{'j', "a"}, {'j', "c"}}),
                topicRtf("c", "C", {{'j', "b"}})}),
     "a b c"},
    {"a topic without context string is never reached",
     topicFile({topicRtf("a", "A", {}), topicRtf("", "Untitled", {})}), "a Untitled"},
    {"no topics", topicFile({}), ""},
};

class ContentsWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ContentsWalk, GivesTheOutline)
{
    // The RTF goes to readTopicText as a string, so no file is written for these cases.
    EXPECT_EQ(outline(readTopicText(GetParam().rtf)), GetParam().outline);
}

// The name generator turns each description into the case's test name through caseName.
INSTANTIATE_TEST_SUITE_P(Cases, ContentsWalk, testing::ValuesIn(walkCases),
                         [](const testing::TestParamInfo<WalkCase> &info) {
                             return caseName(info.param.description);
                         });

TEST(ContentsWalk, AChainThousandsDeepNeedsNoRecursion)
{
    // Topic t<i> jumps to t<i+1>, so the chain is reached one level per topic; the last one jumps
    // to t20000, which no topic defines and so leads nowhere.
    std::string rtf = "{\\rtf1\\ansi\n";
    constexpr int length = 20000;
    for (int i = 0; i < length; ++i)
        rtf += "#{\\footnote t" + std::to_string(i) + "} x {\\uldb n}{\\v t" +
               std::to_string(i + 1) + "}\\page\n";
    rtf += "}";
    // A walk that recursed per level would nest 20000 calls here.
    const std::vector<ContentsEntry> entries = contentsEntries(readTopicText(rtf));
    // Every topic is reached exactly once, and the last at depth 19999, one less than the count
    // because the root is depth 0.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(length));
    EXPECT_EQ(entries.back().depth, length - 1);
}

TEST(ContentsFile, NestsTheOutlineAsASitemap)
{
    // a reaches b by a jump and c by a popup, b reaches d, and e is never reached, so the tree is
    // a > (b > d, c) with e at the top level. c has no title, so it is named by its context
    // string.
    const TopicDocument document = readTopicText(topicFile(
        {topicRtf("a", "Caf\\'e9 <A>", {{'j', "b"}, {'p', "c"}}), topicRtf("b", "B", {{'j', "d"}}),
         topicRtf("c", "", {}), topicRtf("d", "D \"q\"", {}), topicRtf("e", "E", {})}));
    // Lines end in CRLF. Each nested level opens a <UL> after its parent's </OBJECT> and closes
    // after the last child, and titles escape non-ASCII characters and markup as the Name values
    // show.
    const std::string expected =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
        "<HTML>\r\n<HEAD>\r\n<meta name=\"GENERATOR\" content=\"Larkspindle\">\r\n</HEAD>\r\n"
        "<BODY>\r\n<UL>\r\n"
        "<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t<param name=\"Name\" value=\"Caf&#233; &lt;A&gt;\">\r\n"
        "\t<param name=\"Local\" value=\"t-a.html\">\r\n\t</OBJECT>\r\n"
        "<UL>\r\n"
        "<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t<param name=\"Name\" value=\"B\">\r\n"
        "\t<param name=\"Local\" value=\"t-b.html\">\r\n\t</OBJECT>\r\n"
        "<UL>\r\n"
        "<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t<param name=\"Name\" value=\"D &quot;q&quot;\">\r\n"
        "\t<param name=\"Local\" value=\"t-d.html\">\r\n\t</OBJECT>\r\n"
        "</UL>\r\n"
        "<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t<param name=\"Name\" value=\"c\">\r\n"
        "\t<param name=\"Local\" value=\"t-c.html\">\r\n\t</OBJECT>\r\n"
        "</UL>\r\n"
        "<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t<param name=\"Name\" value=\"E\">\r\n"
        "\t<param name=\"Local\" value=\"t-e.html\">\r\n\t</OBJECT>\r\n"
        "</UL>\r\n</BODY>\r\n</HTML>\r\n";
    // topicPageNames supplies each topic's page file, here "t-<id>.html", the same names the Local
    // values must match.
    EXPECT_EQ(contentsFileText(document, topicPageNames(document)), expected);
}

} // namespace
