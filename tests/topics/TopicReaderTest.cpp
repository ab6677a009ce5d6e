/*
 * Checks what the topic reader builds from RTF text and files. Footnotes turn into ids, titles,
 * keywords and browse strings, \page splits the text into topics, hidden text after link text
 * becomes hotspot targets, and visible text becomes paragraphs of formatted runs. Random files
 * compare each reported line and column against positionsByteByByte from the fixture, which counts
 * CR, LF and CRLF each as one line end. Further tests cover character decoding, stopping at the
 * first structural problem, keyword indexing, case-folded lookup and reading from disk.
 */
#include "ReadFixture.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include "platform/InOutError.h"
#include "topics/KeywordIndex.h"
#include "topics/TopicLookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace {

// Uses EXPECT rather than ASSERT, so a wrong topic count is recorded and the first topic is still
// returned for the caller's own checks.
const Topic &onlyTopic(const TopicDocument &document)
{
    EXPECT_EQ(document.topics.size(), 1u);
    return document.topics.front();
}

TEST(TopicReader, FootnotesGiveIdsTitleKeywordsAndBrowse)
{
    // Expected results: a footnote's own leading mark and the blanks around it are dropped. ';'
    // separates keywords but not ids. Only the first title is kept. Empty keyword entries and a
    // trailing \tab vanish. Keywords from several K footnotes are appended in order. An "A"
    // footnote adds nothing to the fields checked.
    const TopicDocument document =
        readTopicText("{\\rtf1 #{\\footnote # first;id }#{\\footnote second}${\\footnote $ Title "
                      "}${\\footnote Later}K{\\footnote K a; b ;;c\\tab}+{\\footnote seq}"
                      "A{\\footnote ignored}K{\\footnote d} Body}");
    const Topic &topic = onlyTopic(document);
    EXPECT_EQ(topic.ids, (std::vector<std::string>{"first;id", "second"}));
    EXPECT_EQ(topic.title, "Title");
    EXPECT_EQ(topic.keywords, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(topic.browse, "seq");
    // A mark's place is its footnote character. "{\rtf1 " is 7 bytes, so the first '#' is at
    // column 8.
    EXPECT_EQ(topic.idMarks, (std::vector<SourcePosition>{{1, 8}, {1, 32}}));
    EXPECT_EQ(topic.keywordMarks, (std::vector<SourcePosition>{{1, 90}, {1, 153}}));
    // Marks are not shown; the body is.
    EXPECT_EQ(shownText(topic), " Body|");
}

TEST(TopicReader, PagesSplitTopicsAndEmptyStretchesAreNone)
{
    // The font table, info and stylesheet groups give no text. The stretch between the two \page
    // words holds only a blank, a tab, a line break and hidden text, so it is no topic. A stretch
    // with only an id footnote is still a topic. The final \page followed by "}" adds no fourth
    // topic.
    const TopicDocument document = readTopicText(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}"
        "One\\par\\page\\page \\tab\\line{\\v hidden}\\page Two\\page #{\\footnote x}\\page}");
    ASSERT_EQ(document.topics.size(), 3u);
    EXPECT_EQ(shownText(document.topics[0]), "One|");
    EXPECT_EQ(shownText(document.topics[1]), "Two|");
    EXPECT_EQ(document.topics[2].ids, std::vector<std::string>{"x"});
}

TEST(TopicReader, HotspotsTheirTargetsAndWhetherDefined)
{
    const TopicDocument document = readTopicText(
        "{\\rtf1 #{\\footnote Home}${\\footnote H}"
        "{\\uldb Jump}{\\v  %HOME }{\\strike S}{\\v *home>win}{\\ul Pop}{\\v other@b.hlp>w}"
        "{\\uldb\\v0 Mac}{\\v !JumpId(`a')}{\\uldb X}{\\v missing@}{\\uldb Split }{\\uldb\\b "
        "link}{\\v\\uldb home}"
        "{\\uldb No}\\line{\\v home}{\\uldb Z}{\\plain plain}{\\v home}{\\v orphan}}");
    const Topic &topic = onlyTopic(document);
    ASSERT_EQ(topic.hotspots.size(), 6u);
    const Hotspot &jump = topic.hotspots[0];
    EXPECT_EQ(jump.text, "Jump");
    // Leading blanks and the '%' are dropped from the target. "HOME" counts as defined because it
    // matches the id "Home" in any letter case.
    EXPECT_EQ(jump.target, "HOME");
    EXPECT_EQ(jump.kind, Hotspot::Kind::Jump);
    EXPECT_EQ(jump.defined, true);
    EXPECT_EQ(jump.where, (SourcePosition{1, 56}));
    EXPECT_EQ(topic.hotspots[1].window, "win");
    EXPECT_EQ(topic.hotspots[1].defined, true);
    const Hotspot &popup = topic.hotspots[2];
    EXPECT_EQ(popup.kind, Hotspot::Kind::Popup);
    EXPECT_EQ(popup.target, "other");
    EXPECT_EQ(popup.file, "b.hlp");
    EXPECT_EQ(popup.window, "w");
    // A target in another file ("b.hlp") cannot be checked here, so `defined` stays empty, as it
    // does for the macro below.
    EXPECT_EQ(popup.defined, std::nullopt);
    EXPECT_TRUE(topic.hotspots[3].macro);
    EXPECT_EQ(topic.hotspots[3].target, "!JumpId(`a')");
    EXPECT_EQ(topic.hotspots[3].defined, std::nullopt);
    // A trailing '@' with nothing after it gives an empty file name, and the target is what comes
    // before the '@'.
    EXPECT_EQ(topic.hotspots[4].file, "");
    EXPECT_EQ(topic.hotspots[4].target, "missing");
    // Link text in several runs is one hotspot.
    EXPECT_EQ(topic.hotspots[5].text, "Split link");
    // Runs point to their hotspots.
    const std::vector<TextRun> &runs = topic.paragraphs.front().runs;
    // `TextRun::hotspot` holds the index into `topic.hotspots`. Gathering the runs with index 5
    // must give back that hotspot's text.
    std::string jumpText;
    for (const TextRun &run : runs)
        if (run.hotspot == 5)
            jumpText += run.text;
    EXPECT_EQ(jumpText, "Split link");
}

// Lines and columns of footnote marks, hotspots and a stop, in files whose
// line ends are of every kind and sit where the reader passes them in
// different ways: between words, as control symbols, inside skipped binary
// data.
TEST(TopicReader, PlacesCountEveryKindOfLineEnd)
{
    // Pieces that the random files mix between marks include bare CR, LF and LF-then-CR (two line
    // ends), backslash-escaped line ends, and \bin data whose skipped bytes themselves hold line
    // ends. Even inside binary data these ends must advance the line count, as positionsByteByByte
    // does.
    const std::vector<std::string> between = {"\r\n",
                                              "\r",
                                              "\n",
                                              "\n\r",
                                              "\\\r",
                                              "\\\n",
                                              "\\\r\n",
                                              " text ",
                                              "\\b0 ",
                                              "\r\r",
                                              "{\\bin4 \r\n\r\n}",
                                              "{\\bin3 \r\r\n}"};
    // A fixed seed makes every run build the same 300 files, so a failure repeats.
    std::mt19937 random(1216);
    for (int i = 0; i < 300; ++i) {
        std::string file = "{\\rtf1";
        std::vector<std::size_t> marks;
        std::vector<std::size_t> hidden;
        // Text only inside a topic: after the last page it would make one more.
        const auto pad = [&](bool inTopic = true) {
            const int count = std::uniform_int_distribution<int>(0, 3)(random);
            for (int k = 0; k < count; ++k) {
                const std::string &piece = between[std::uniform_int_distribution<std::size_t>(
                    0, between.size() - 1)(random)];
                if (inTopic || piece != " text ")
                    file += piece;
            }
        };
        const int topics = std::uniform_int_distribution<int>(1, 3)(random);
        for (int t = 0; t < topics; ++t) {
            pad();
            file += ' ';
            // Records the byte offset of the '#', where the topic's first id mark must be
            // reported.
            marks.push_back(file.size());
            file += "#{\\footnote t" + std::to_string(t) + "}";
            pad();
            const int jumps = std::uniform_int_distribution<int>(0, 3)(random);
            for (int j = 0; j < jumps; ++j) {
                file += "{\\uldb go}{\\v ";
                // Records the offset of the target's first byte, where the hotspot's `where` must
                // point.
                hidden.push_back(file.size());
                file += "t0}";
                pad();
            }
            file += "\\page";
        }
        // Padding after the last \page or outside the outer group may not hold visible text, or
        // the count of topics would no longer match `marks`.
        pad(false);
        file += "}";
        pad(false);
        // The final '}' closes nothing, so it must be the one read problem, placed at this offset.
        const std::size_t extra = file.size();
        file += "}";

        // Indexed by byte offset; the vector is one longer than the file, so the end of file also
        // has a position.
        const std::vector<SourcePosition> expected = positionsByteByByte(file);
        const TopicDocument document = readTopicText(file);
        ASSERT_EQ(document.topics.size(), marks.size()) << file;
        std::size_t h = 0;
        for (std::size_t t = 0; t < marks.size(); ++t) {
            // Only the first id mark is checked, and `at` fails cleanly if the reader reported
            // none.
            ASSERT_EQ(document.topics[t].idMarks.at(0), expected[marks[t]]) << file;
            for (const Hotspot &hotspot : document.topics[t].hotspots)
                ASSERT_EQ(hotspot.where, expected[hidden.at(h++)]) << file;
        }
        // Every expected hotspot must be matched, so the reader may not lose any.
        ASSERT_EQ(h, hidden.size()) << file;
        ASSERT_EQ(document.readProblems.size(), 1u) << file;
        ASSERT_EQ(document.readProblems[0].where, expected[extra]) << file;
    }
}

TEST(TopicReader, CharactersFromSymbolsCodePagesAndUnicode)
{
    struct Case {
        const char *rtf;
        const char *text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}", "a\xC2\xA0"
                                             "bc\xE2\x80\x91"
                                             "d{}\\"},
        {"{\\rtf1 caf\\'e9 \xE9\x80}", "caf\xC3\xA9 \xC3\xA9\xE2\x82\xAC"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e9\xE9}", "\xD0\xB9\xD0\xB9"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\x82\xA0\x83\x40}",
         "\xE3\x81\x82\xE3\x81\x82\xE3\x82\xA1"},
        {"{\\rtf1\\ansicpg437 \\'e9}", "\xC3\xA9"},
        {"{\\rtf1 \\u8364?\\uc2\\u8364??x\\uc0\\u8364 y{\\uc1\\u-10179?\\u-8704?}}",
         "\xE2\x82\xAC\xE2\x82\xAC"
         "x\xE2\x82\xAC"
         "y\xF0\x9F\x98\x80"},
        {"{\\rtf1 \\u55357?z\\u56832?}", "\xEF\xBF\xBDz\xEF\xBF\xBD"},
        {"{\\rtf1 a\\bin3 {}\\b\\bin0 c}", "abc"},
        {"{\\rtf1\\ansicpg1252 \\'81\\'8}", "\xEF\xBF\xBD"},
        {"{\\rtf1\\ansicpg936 \\'b0}", "\xEF\xBF\xBD"},
        {"{\\rtf1 a\\tab b\\line c\td}", "a\tb\nc\td"},
    };
    for (const Case &c : cases) {
        const TopicDocument document = readTopicText(c.rtf);
        ASSERT_EQ(document.topics.size(), 1u) << c.rtf;
        // shownText ends each paragraph with '|', so each case expects exactly one paragraph.
        EXPECT_EQ(shownText(document.topics.front()), std::string(c.text) + "|") << c.rtf;
    }
}

TEST(TopicReader, FormattingRunsParagraphsAndTables)
{
    // Expected results: the third font entry has no braces of its own but still counts. The empty
    // first colour entry is the automatic colour. \deff1 makes font 1 the run default. Indents and
    // spacing keep their raw parameters (including the negative first-line indent), and \pard
    // resets the second paragraph to Format{}.
    const TopicDocument document = readTopicText(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times;}{\\f1\\fswiss\\fcharset0 "
        "Arial;}\\f2\\fmodern Courier New;}"
        "{\\colortbl;\\red0\\green0\\blue128;\\red128\\green0\\blue0;}"
        "\\pard\\li144\\fi-72\\ri36\\sb120\\sa60\\qc\\keepn plain {\\b\\i bold}{\\f2\\fs28\\cf2 "
        "code}\\par\\pard {\\ul0\\plain x}{\\strike\\b0 y}}");
    ASSERT_EQ(document.fonts.size(), 3u);
    EXPECT_EQ(document.fonts[1].name, "Arial");
    EXPECT_EQ(document.fonts[1].family, "swiss");
    EXPECT_EQ(document.fonts[2].name, "Courier New");
    EXPECT_EQ(document.defaultFont, 1);
    ASSERT_EQ(document.colours.size(), 3u);
    EXPECT_TRUE(document.colours[0].automatic);
    EXPECT_EQ(document.colours[2].red, 128);
    EXPECT_FALSE(document.colours[2].automatic);

    const Topic &topic = onlyTopic(document);
    ASSERT_EQ(topic.paragraphs.size(), 2u);
    const Paragraph &first = topic.paragraphs[0];
    EXPECT_EQ(first.format.leftIndent, 144);
    EXPECT_EQ(first.format.firstLineIndent, -72);
    EXPECT_EQ(first.format.rightIndent, 36);
    EXPECT_EQ(first.format.spaceBefore, 120);
    EXPECT_EQ(first.format.spaceAfter, 60);
    EXPECT_EQ(first.format.alignment, Paragraph::Alignment::Centre);
    EXPECT_TRUE(first.format.keepWithNext);
    ASSERT_EQ(first.runs.size(), 3u);
    EXPECT_EQ(first.runs[0].text, "plain ");
    EXPECT_EQ(first.runs[0].format.font, 1);
    EXPECT_TRUE(first.runs[1].format.bold && first.runs[1].format.italic);
    EXPECT_EQ(first.runs[2].format.font, 2);
    EXPECT_EQ(first.runs[2].format.halfPoints, 28);
    EXPECT_EQ(first.runs[2].format.colour, 2);
    EXPECT_EQ(topic.paragraphs[1].format, Paragraph::Format{});
    EXPECT_EQ(topic.paragraphs[1].runs[1].text, "y");
    EXPECT_TRUE(topic.paragraphs[1].runs[1].format.strike);
}

// Thousands of spellings of short words, each with its own bytes after it,
// more than the reader keeps decoded at once, and met again in another
// order: every run still gets its own size.
TEST(TopicReader, ManySpellingsOfShortWordsEachKeepTheirParameter)
{
    // Sizes go up from 1 to 3000, then down by 7 from 3000 (429 more), 3429 paragraphs in all.
    // Each wraps one run in its own group, so each run must carry its own \fs value and none may
    // leak into the next.
    std::string file = "{\\rtf1 ";
    std::vector<int> sizes;
    for (int i = 1; i <= 3000; ++i)
        sizes.push_back(i);
    for (int i = 3000; i >= 1; i -= 7)
        sizes.push_back(i);
    for (const int size : sizes)
        file += "{\\fs" + std::to_string(size) + " t}\\par ";
    file += "}";
    const TopicDocument document = readTopicText(file);
    const Topic &topic = onlyTopic(document);
    ASSERT_EQ(topic.paragraphs.size(), sizes.size());
    for (std::size_t p = 0; p < sizes.size(); ++p) {
        ASSERT_EQ(topic.paragraphs[p].runs.size(), 1u) << p;
        ASSERT_EQ(topic.paragraphs[p].runs[0].format.halfPoints, sizes[p]) << p;
    }
}
TEST(TopicReader, StopsAtTheProblemAndKeepsTheTopicsBefore)
{
    // The first '}' after "two" closes the outer group and the second closes nothing. Reading
    // stops there, so topic "c" is never read, while "a" and "b" are kept.
    const TopicDocument document =
        readTopicText("{\\rtf1 #{\\footnote a} one\\page #{\\footnote b} two}} #{\\footnote c}}");
    ASSERT_EQ(document.topics.size(), 2u);
    EXPECT_EQ(document.topics[1].ids, std::vector<std::string>{"b"});
    ASSERT_EQ(document.readProblems.size(), 1u);
    // Exactly one problem is reported, and it is of the unbalanced-groups kind.
    EXPECT_EQ(document.readProblems[0].kind, TopicProblem::Kind::UnbalancedGroups);
}

TEST(TopicReader, KeywordIndexFoldsLetterCase)
{
    // "Alpha", "alpha" and "ALPHA" must merge into one entry that lists topics 0 and 1 and keeps
    // the first spelling.
    const TopicDocument document = readTopicText(
        "{\\rtf1 #{\\footnote a}K{\\footnote beta;Alpha;alpha}x\\page #{\\footnote b}K{\\footnote "
        "ALPHA}y}");
    const std::vector<KeywordEntry> index = keywordIndex(document);
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].keyword, "Alpha");
    EXPECT_EQ(index[0].topics, (std::vector<int>{0, 1}));
    EXPECT_EQ(index[1].keyword, "beta");
    // findTopic folds letter case like the index and returns -1 when no topic has the id.
    EXPECT_EQ(findTopic(document, "B"), 1);
    EXPECT_EQ(findTopic(document, "c"), -1);
}

// The hashed lookups fold eight characters at a time: every byte value, at
// every place of a string longer than one step, must match as the folded
// copy does, and only ASCII letters fold.
TEST(TopicReader, ContextStringsMatchAsTheirFoldedCopies)
{
    // The alphabet puts the ASCII neighbours of both letter ranges ('@', '[', '`', '{') next to
    // letters and to high bytes. 0xC1 and 0xE1 differ by 0x20 as case pairs do but must not fold.
    // Lengths 0 to 19 cover strings shorter than one eight-byte step and strings with a partial
    // last step.
    std::mt19937 random(20261216);
    const std::string alphabet = std::string("aAzZ@[`{_.09") + '\x80' + '\xC1' + '\xE1' + '\xFF';
    const ContextStringHash hash;
    const ContextStringEqual equal;
    for (int i = 0; i < 20000; ++i) {
        std::string a(std::uniform_int_distribution<std::size_t>(0, 19)(random), ' ');
        for (char &c : a)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0,
                                                                    alphabet.size() - 1)(random)];
        std::string b = a;
        // Odd rounds change one random byte, so both equal and unequal pairs occur. Every third
        // round also raises b's lower-case ASCII letters.
        if (!b.empty() && i % 2 == 1) {
            char &c = b[std::uniform_int_distribution<std::size_t>(0, b.size() - 1)(random)];
            c = alphabet[std::uniform_int_distribution<std::size_t>(0,
                                                                    alphabet.size() - 1)(random)];
        }
        for (char &c : b)
            if (i % 3 == 0 && c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        const bool same = foldContextString(a) == foldContextString(b);
        ASSERT_EQ(equal(a, b), same) << a << " / " << b;
        if (same) {
            // Equal strings must hash alike. Unequal strings may still collide, so no check runs
            // then.
            ASSERT_EQ(hash(a), hash(b)) << a << " / " << b;
        }
    }
    EXPECT_FALSE(equal("\xC1", "\xE1"));
    EXPECT_TRUE(equal("Prop.ABCDEFGHIJ@[", "prop.abcdefghij@["));
}

TEST(TopicReader, ReadsRegularFilesWholeAndRefusesOthers)
{
    // A file of over 300000 bytes must be read to its end, as the id "last" on the second topic
    // shows.
    TempDir dir;
    // Larger than any one buffer: the whole file must arrive.
    std::string bytes = "{\\rtf1 #{\\footnote first}";
    bytes += std::string(300000, 'x');
    bytes += "\\page #{\\footnote last}y}";
    {
        std::ofstream out(dir.file("big.rtf"), std::ios::binary);
        out << bytes;
    }
    const TopicDocument document = readTopicFile(dir.file("big.rtf"));
    ASSERT_EQ(document.topics.size(), 2u);
    EXPECT_EQ(document.topics[1].ids, std::vector<std::string>{"last"});
    EXPECT_TRUE(document.readProblems.empty());

    // A missing path must raise InOutError with the message "File not found".
    EXPECT_EQ(errorOf<InOutError>([&] { readTopicFile(dir.file("missing.rtf")); }),
              "File not found");
    // Each pipe or device path must be refused with "File access denied" rather than read.
    const std::vector<std::string> paths = pipesAndDevices(dir);
    for (const std::string &path : paths)
        EXPECT_EQ(errorWithoutWaiting<InOutError>(paths.front(), [&] { readTopicFile(path); }),
                  "File access denied")
            << path;
}

} // namespace
