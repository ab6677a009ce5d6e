// Topic files made to break the reader, the check and the export: every code
// page it accepts, hotspots with breaks, texts that would swell the messages
// or the site, names that hash alike, names longer than a file name may be,
// and export folders whose names lead elsewhere.
#include "HtmlSite.h"
#include "ReadFixture.h"
#include "support/TempDir.h"

#include "topics/ContextStringLines.h"
#include "topics/HtmlExport.h"
#include "topics/LineIndex.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iconv.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string replacement = "\xEF\xBF\xBD";

// The converter's own result for a whole string: what it gives out, a byte
// it refuses (or a character it cannot finish) as U+FFFD after what it held.
std::string convertWhole(int codePage, std::string_view bytes)
{
    // iconv names the Windows code pages as CP followed by the number, for example CP1252. A
    // failed open is recorded as a failure, but the function goes on.
    iconv_t handle = ::iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str());
    EXPECT_NE(handle, reinterpret_cast<iconv_t>(-1)) << codePage;
    std::string out;
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    // flush empties into out any character the converter still holds, then resets its state so the
    // following bytes start fresh.
    const auto flush = [&] {
        char buffer[64];
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        ::iconv(handle, nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
    };
    // Each pass converts as much input as fits in 64 bytes of output and appends that output.
    while (inLeft > 0) {
        char buffer[64];
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        if (result != static_cast<std::size_t>(-1))
            continue;
        // E2BIG only means the output buffer filled. The loop goes round again with a fresh
        // buffer, and the input pointer has already advanced past what was converted.
        if (errno == E2BIG)
            continue;
        flush();
        out += replacement;
        // Exactly one input byte is skipped, so in a multi-byte page a refused lead byte is
        // replaced and the byte after it is tried afresh as a start.
        ++in;
        --inLeft;
    }
    // Gives out anything the converter still holds at the end of the input.
    flush();
    ::iconv_close(handle);
    return out;
}

// Writes every byte as an RTF \' escape with two lowercase hex digits; for example, byte 0xE9
// gives \'e9.
std::string hexEscaped(std::string_view bytes)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string rtf;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        rtf += "\\'";
        rtf += hex[b >> 4];
        rtf += hex[b & 0xF];
    }
    return rtf;
}

// The shown text of a one-topic file in the code page.
std::string shownIn(int codePage, const std::string &text)
{
    // Builds a one-topic document in the given code page, with id a and title A. The trailing \par
    // shows as | in the shown text, which is why every expected string ends with |.
    const TopicDocument document =
        readTopicText("{\\rtf1\\ansi\\ansicpg" + std::to_string(codePage) +
                      " #{\\footnote a}${\\footnote A}" + text + "\\par}");
    EXPECT_EQ(document.topics.size(), 1u);
    // Returns an empty string when there is no topic, so the caller's comparison fails instead of
    // reading from an empty vector.
    return document.topics.empty() ? std::string() : shownText(document.topics.front());
}

// Ten single-byte Windows pages, then four double-byte pages. In a double-byte page a lone lead
// byte is an unfinished character.
const int codePages[] = {874,  1250, 1251, 1252, 1253, 1254, 1255,
                         1256, 1257, 1258, 932,  936,  949,  950};

TEST(HostileTopics, EveryCodePageDecodesEveryByteAsItsConverter)
{
    for (const int codePage : codePages) {
        // Only bytes 0x80 to 0xFF differ between the pages. Each byte is tried alone, so in the
        // double-byte pages a lead byte has no trail byte.
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string byte(1, static_cast<char>(b));
            // As an escape and as a raw byte, alone in their paragraph.
            const std::string expected = convertWhole(codePage, byte) + "|";
            ASSERT_EQ(shownIn(codePage, hexEscaped(byte)), expected) << codePage << ' ' << b;
            // A raw byte above 0x7F in the RTF text must decode exactly as its escaped form does.
            ASSERT_EQ(shownIn(codePage, byte), expected) << codePage << ' ' << b;
        }
    }
    // The single-byte pages over the whole range at once.
    std::string range;
    // Decoding the whole run as one paragraph checks that each character reads the same after its
    // neighbours as it does alone.
    for (int b = 0x80; b <= 0xFF; ++b)
        range += static_cast<char>(b);
    for (const int codePage : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258})
        EXPECT_EQ(shownIn(codePage, hexEscaped(range)), convertWhole(codePage, range) + "|")
            << codePage;
}

// Bytes whose character alone is a combining mark of the page.
std::vector<unsigned char> combiningMarks(int codePage)
{
    std::vector<unsigned char> marks;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string alone = convertWhole(codePage, std::string(1, static_cast<char>(b)));
        // U+0300 to U+036F, and the Hebrew points U+0591 to U+05C7.
        const bool latinMark = alone.size() == 2 && static_cast<unsigned char>(alone[0]) == 0xCC;
        // For two-byte UTF-8, lead 0xCC covers U+0300 to U+033F. Lead 0xD6 with a second byte from
        // 0x91 covers U+0591 to U+05BF, and lead 0xD7 up to 0x87 covers U+05C0 to U+05C7.
        const bool hebrewPoint = alone.size() == 2 &&
                                 static_cast<unsigned char>(alone[0]) == 0xD6 &&
                                 static_cast<unsigned char>(alone[1]) >= 0x91;
        const bool hebrewPoint2 = alone.size() == 2 &&
                                  static_cast<unsigned char>(alone[0]) == 0xD7 &&
                                  static_cast<unsigned char>(alone[1]) <= 0x87;
        if (latinMark || hebrewPoint || hebrewPoint2)
            marks.push_back(static_cast<unsigned char>(b));
    }
    return marks;
}

TEST(HostileTopics, CombiningPagesMergeALetterWithItsMarkAsTheirConverter)
{
    // These two pages are the ones this test runs. Requiring at least five marks keeps the pair
    // loop from passing with nothing to test.
    for (const int codePage : {1255, 1258}) {
        const std::vector<unsigned char> marks = combiningMarks(codePage);
        ASSERT_GE(marks.size(), 5u) << codePage;
        int merged = 0;
        // The bases are every printable byte except backslash and the two braces, which would
        // change the RTF's structure rather than be text.
        for (int base = 0x21; base <= 0xFF; ++base) {
            if (base == '\\' || base == '{' || base == '}')
                continue;
            for (const unsigned char mark : marks) {
                const std::string pair{static_cast<char>(base), static_cast<char>(mark)};
                const std::string expected = convertWhole(codePage, pair);
                // A pair counts as merged when converting it whole differs from converting its two
                // bytes apart. Each page must show more than 20 such pairs.
                merged += expected != convertWhole(codePage, pair.substr(0, 1)) +
                                          convertWhole(codePage, pair.substr(1));
                // Whether or not a pair combines, the reader must give what the converter gives
                // for the pair as one string.
                ASSERT_EQ(shownIn(codePage, hexEscaped(pair)), expected + "|")
                    << codePage << ' ' << base << ' ' << int(mark);
                // A letter typed as it is, the mark as an escape.
                if (base < 0x80) {
                    ASSERT_EQ(shownIn(codePage, pair.substr(0, 1) + hexEscaped(pair.substr(1))),
                              expected + "|")
                        << codePage << ' ' << base << ' ' << int(mark);
                }
            }
        }
        EXPECT_GT(merged, 20) << codePage;
    }
    // What waits is given out before a control word, a group or a new page.
    EXPECT_EQ(shownIn(1258, "a\\b\\'ec"), "a\xCC\x81|");
    // The group opening makes the reader give out the held letter first, so the mark after it
    // stays a separate character.
    EXPECT_EQ(shownIn(1258, "a{\\'ec}"), "a\xCC\x81|");
    // In 1258 the held a and the first \'ec give two bytes of output before the page change. After
    // the change, the second \'ec is read alone under 1252.
    EXPECT_EQ(shownIn(1258, "a\\'ec\\ansicpg1252 \\'ec"), "\xC3\xA1\xC3\xAC|");
    EXPECT_EQ(shownIn(1258, "x\\'c3"), "x\xC4\x82|");
}

TEST(HostileTopics, ABreakInsideAHotspotIsPartOfItsText)
{
    // The tab and the line break sit inside the uldb groups, so they belong to the hotspot texts.
    // The first hotspot jumps to an undefined target; the second jumps to the topic's own id a.
    const std::string file = "{\\rtf1 #{\\footnote a}${\\footnote A}"
                             "{\\uldb Alpha\\tab Beta}{\\v target}"
                             "{\\uldb Gamma\\line Delta}{\\v a}}";
    const TopicDocument document = readTopicText(file);
    ASSERT_EQ(document.topics.size(), 1u);
    const Topic &topic = document.topics.front();
    ASSERT_EQ(topic.hotspots.size(), 2u);
    EXPECT_EQ(topic.hotspots[0].text, "Alpha\tBeta");
    EXPECT_EQ(topic.hotspots[1].text, "Gamma\nDelta");
    // The warning writes the tab as \x09. Column 62 is the first letter of target inside its
    // hidden group.
    EXPECT_EQ(warningsOf(file), "f.rtf:1:62: warning: jump to undefined context string "
                                "'target' ('Alpha\\x09Beta' in topic 'a')\n");

    TempDir dir;
    // The export turns the undefined jump into a span of class undefined, turns the jump to a into
    // a link to t-a.html, and writes the line break as <br>.
    exportHtml(document, dir.path());
    const std::string page = readBytes(dir.file("t-a.html"));
    EXPECT_NE(page.find("<span class=\"undefined\" title=\"undefined context string\"><span "
                        "class=\"z24 uu\">Alpha\tBeta</span></span>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("<a class=\"jump\" href=\"t-a.html\"><span class=\"z24 uu\">Gamma<br>Delta"
                        "</span></a>"),
              std::string::npos)
        << page;
}

TEST(HostileTopics, QuotedTextsAreCutAndTheirControlsEscaped)
{
    // A 20000-byte id with 100 undefined jumps: each warning quotes the id cut to 255 bytes plus a
    // cut mark, so every warning line stays short.
    const std::string longId(20000, 'i');
    std::string file = "{\\rtf1 #{\\footnote " + longId + "}${\\footnote T}";
    for (int i = 0; i < 100; ++i)
        file += "{\\uldb x}{\\v nowhere}";
    file += "}";
    const std::string warnings = warningsOf(file);
    const std::string label = std::string(255, 'i') + "\xE2\x80\xA6";
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 100);
    EXPECT_LT(warnings.size(), 100u * 400);
    EXPECT_NE(warnings.find("('x' in topic '" + label + "')\n"), std::string::npos);

    // Cut on a character boundary: 254 ASCII bytes and a two-byte letter.
    const std::string accented = std::string(254, 'a') + "\\'e9\\'e9";
    // The accented text is 254 bytes of a followed by two two-byte letters. Cutting at 255 bytes
    // would split the first letter, so the cut falls after byte 254. The position 1:310 is where
    // nowhere starts.
    EXPECT_EQ(
        warningsOf("{\\rtf1 #{\\footnote a}${\\footnote A}{\\uldb " + accented + "}{\\v nowhere}}"),
        "f.rtf:1:310: warning: jump to undefined context string 'nowhere' ('" +
            std::string(254, 'a') + "\xE2\x80\xA6' in topic 'a')\n");

    // An escape, a line break and a NUL in hidden text: one warning, one line.
    const std::string forged = "{\\rtf1 #{\\footnote a}${\\footnote A}{\\uldb x}"
                               "{\\v\\uc0 t\\u27[31m\\line f.rtf:9:9: warning: y\\u0 z}}";
    EXPECT_EQ(warningsOf(forged), "f.rtf:1:53: warning: jump to undefined context string "
                                  "'t\\x1B[31m\\x0Af.rtf:9:9: warning: yz' ('x' in topic 'a')\n");
    const TopicDocument document = readTopicText(forged);
    std::ostringstream json;
    writeCheckJson(forged, json);
    // In the JSON output the backslashes of those \x escapes are escaped again, which is why they
    // appear doubled here.
    EXPECT_NE(json.str().find("'t\\\\x1B[31m\\\\x0Af.rtf"), std::string::npos) << json.str();

    // A NUL is no character of an id, a title or a keyword.
    const TopicDocument nul = readTopicText("{\\rtf1\\uc0 #{\\footnote a\\u0 b}${\\footnote "
                                            "T\\u0 t}K{\\footnote k\\u0 k} x}");
    ASSERT_EQ(nul.topics.size(), 1u);
    EXPECT_EQ(nul.topics[0].ids, std::vector<std::string>{"ab"});
    EXPECT_EQ(nul.topics[0].title, "Tt");
    EXPECT_EQ(nul.topics[0].keywords, std::vector<std::string>{"kk"});
}

TEST(HostileTopics, PlacesBeyondTwoToTheThirtyOneStayPositive)
{
    const LineIndex index(std::string_view("x"));
    const SourcePosition far = index.at(std::size_t(3) << 30);
    EXPECT_EQ(far.line, 1);
    EXPECT_EQ(far.column, (std::int64_t(3) << 30) + 1);
    TopicProblem problem = makeProblem(TopicProblem::Kind::UnbalancedGroups, far);
    EXPECT_EQ(warningLines("sparse.rtf", {problem}),
              "sparse.rtf:1:3221225473: warning: unbalanced groups\n");
}

// Names that differ only in bits that case folding of every byte would drop
// must not all land in one slot.
TEST(HostileTopics, ContextStringsThatFoldAlikeByteWiseStillSpreadOut)
{
    struct Set {
        const char *name;
        std::string zero;
        std::string one;
    };
    const Set sets[] = {
        {"ascii letters", "x", "y"},
        {"at and backquote", "@", "`"},
        {"brackets and braces", "[", "{"},
        {"underscore and DEL", "_", "\x7F"},
        {"accented letters", "\xC3\xA9", "\xC3\x89"},
    };
    constexpr int bits = 12;
    for (const Set &set : sets) {
        ContextStringLines lines;
        // Each set spells 4096 distinct ids, every 12-position mix of its two strings. insert is
        // expected to give nullopt for each id, and the longest chain must stay under 12 for every
        // set.
        for (int i = 0; i < 1 << bits; ++i) {
            std::string id;
            for (int b = 0; b < bits; ++b)
                id += (i >> b & 1) ? set.one : set.zero;
            ASSERT_EQ(lines.insert(id, i + 1), std::nullopt) << set.name;
        }
        EXPECT_LT(lines.longestChain(), 12u) << set.name;
    }
}

TEST(HostileTopics, RepeatedAndLongContextStringsGiveShortUniquePages)
{
    std::string file = "{\\rtf1 ";
    // Four topics have id a, and one more has id a-2. The repeats of a get t-a-2, t-a-3 and t-a-4,
    // so the topic whose real id is a-2 finds that name taken and gets t-a-2-2.
    for (int i = 0; i < 4; ++i)
        file += "#{\\footnote a}${\\footnote A} x\\page ";
    file += "#{\\footnote a-2}${\\footnote B} x\\page ";
    // The 300-byte ids become "t-", 239 bytes of the id, a dash, eight hex digits of the FNV-1a
    // hash of the whole id and ".html": 2 + 239 + 1 + 8 + 5 = 255. longA and longB share the kept
    // bytes, and the hash tells them apart.
    const std::string longA(300, 'a');
    const std::string longB = std::string(299, 'a') + "b";
    for (const std::string &id : {longA, longB, longA})
        file += "#{\\footnote " + id + "}${\\footnote L} x\\page ";
    file += "}";
    const TopicDocument document = readTopicText(file);
    const std::vector<std::string> names = topicPageNames(document);
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
              (std::vector<std::string>{"t-a.html", "t-a-2.html", "t-a-3.html", "t-a-4.html",
                                        "t-a-2-2.html"}));
    // FNV-1a of the 300 bytes, computed apart.
    const auto fnv = [](const std::string &bytes) {
        std::uint32_t hash = 2166136261u;
        for (const char c : bytes)
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(hash));
        return std::string(digits);
    };
    EXPECT_EQ(names[5], "t-" + std::string(239, 'a') + "-" + fnv(longA) + ".html");
    EXPECT_EQ(names[6], "t-" + std::string(239, 'a') + "-" + fnv(longB) + ".html");
    // The repeat of longA takes the suffix -2 and keeps two fewer bytes of the id: 2 + 237 + 1 + 8
    // + 2 + 5 = 255.
    EXPECT_EQ(names[7], "t-" + std::string(237, 'a') + "-" + fnv(longA) + "-2.html");
    for (const std::string &name : names)
        EXPECT_LE(name.size(), 255u) << name;

    TempDir dir;
    const std::vector<std::string> written = exportHtml(document, dir.path());
    // The export writes the topic pages plus two more files.
    EXPECT_EQ(written.size(), names.size() + 2);
    for (const std::string &name : written)
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(name))) << name;
}

TEST(HostileTopics, TitlesInTheSiteAreCut)
{
    // A 20000-byte title and 200 keywords. Both the index entry and the page's <title> show the
    // title cut to 255 bytes plus the cut mark, which keeps index.html below the size bound tested
    // below.
    const std::string title(20000, 't');
    std::string keywords;
    for (int i = 0; i < 200; ++i) {
        keywords += 'k';
        keywords += std::to_string(i);
        keywords += ';';
    }
    const TopicDocument document = readTopicText("{\\rtf1 #{\\footnote a}${\\footnote " + title +
                                                 "}K{\\footnote " + keywords + "} x}");
    TempDir dir;
    exportHtml(document, dir.path());
    const std::string index = readBytes(dir.file("index.html"));
    const std::string shown = std::string(255, 't') + "\xE2\x80\xA6";
    EXPECT_LT(index.size(), 201u * 400);
    EXPECT_NE(index.find(">" + shown + "</a>"), std::string::npos);
    EXPECT_NE(readBytes(dir.file("t-a.html")).find("<title>" + shown + "</title>"),
              std::string::npos);
}

// Names in the export folder that lead elsewhere are replaced, never followed.
TEST(HostileTopics, TheExportReplacesLinksAndPipesOfItsNames)
{
    TempDir dir;
    const std::string site = dir.file("site");
    std::filesystem::create_directories(site);
    // Each name the export writes is set up first as something else. t-a.html is a link to a file
    // outside the site and style.css a link to a file that does not yet exist. index.html is a
    // hard link to a file outside the site, and t-b.html is a named pipe.
    const std::string outside = dir.write("outside.txt", "keep me");
    std::filesystem::create_symlink(outside, site + "/t-a.html");
    std::filesystem::create_symlink(dir.file("created-through-link"), site + "/style.css");
    const std::string other = dir.write("other-name.html", "other name");
    std::filesystem::create_hard_link(other, site + "/index.html");
    ASSERT_EQ(::mkfifo((site + "/t-b.html").c_str(), 0600), 0);
    // The folder itself may be a link.
    std::filesystem::create_directory_symlink(site, dir.file("via-link"));

    const TopicDocument document =
        readTopicText("{\\rtf1 #{\\footnote a}${\\footnote A} x\\page #{\\footnote b}${"
                      "\\footnote B} y}");
    // Exporting through the linked folder name must still write the site into site.
    exportHtml(document, dir.file("via-link"));

    // The outside files keep their bytes and the dangling link's target is never made, so each
    // name was replaced, not written through.
    EXPECT_EQ(readBytes(outside), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir.file("created-through-link")));
    EXPECT_EQ(readBytes(other), "other name");
    for (const char *name : {"t-a.html", "t-b.html", "style.css", "index.html"}) {
        const auto status = std::filesystem::symlink_status(site + "/" + name);
        EXPECT_EQ(status.type(), std::filesystem::file_type::regular) << name;
    }
    EXPECT_NE(readBytes(site + "/t-a.html").find("> x</span>"), std::string::npos);
    // No temporary file stays behind.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(site))
        ++files;
    // Four files: the two topic pages, style.css and index.html.
    EXPECT_EQ(files, 4u);
}

TEST(HostileTopics, TheJsonWrittenAsTopicsAreReadIsTheWholeDocument)
{
    // The cases are a two-topic file with hotspots, an RTF file with no topics, a file that is not
    // RTF, and one with a hotspot before any topic. For each, the JSON streamed by writeCheckJson
    // and its problem count must match those from reading the whole document first.
    const std::string files[] = {
        "{\\rtf1 #{\\footnote a}${\\footnote A}{\\uldb later}{\\v b}{\\ul m}{\\v !M()}\\page "
        "#{\\footnote b}K{\\footnote k}{\\uldb back}{\\v A}{\\uldb out}{\\v x@f.hlp}}",
        "{\\rtf1 no topics here",
        "not rtf",
        "{\\rtf1 {\\uldb orphan}{\\v a}\\page x{\\uldb y}{\\v zz}\\page}",
    };
    for (const std::string &file : files) {
        const TopicDocument document = readTopicText(file);
        std::ostringstream streamed;
        const std::vector<TopicProblem> problems = writeCheckJson(file, streamed);
        EXPECT_EQ(streamed.str(), checkJson(document, checkTopics(document))) << file;
        EXPECT_EQ(problems.size(), checkTopics(document).size()) << file;
    }
}

} // namespace
