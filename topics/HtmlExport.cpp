/*
 * Turns a parsed help document into a static site: one HTML page per topic, an index.html listing
 * topics and keywords, and a style.css. topicPageNames gives each topic a distinct file name built
 * from its first context string. exportHtml writes the index, then each topic page through one
 * PageWriter, then the style sheet. PageWriter maps every context string to its topic, so that
 * hotspots become links to those page names. It also records the font sizes the pages use, so
 * styleSheet must come after every topicPage call it should cover.
 */
#include "topics/HtmlExport.h"

#include "platform/InOutError.h"
#include "platform/SafeWrite.h"
#include "topics/DisplayTitle.h"
#include "topics/KeywordIndex.h"
#include "topics/TopicLookup.h"
#include "topics/Utf8.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Fixed rules: keepn shades non-scrolling paragraphs, the a and span classes mark the four kinds
// of hotspot that appendRuns writes, and b, i, u, uu and s are the character formats that
// appendRun adds.
constexpr std::string_view baseStyle =
    "body { font-family: Arial, sans-serif; font-size: 10pt; margin: 1em; }\n"
    "p { margin: 0; white-space: pre-wrap; }\n"
    "p.keepn { background: #ffffe8; }\n"
    "a.popup { text-decoration: underline dotted; color: #006000; }\n"
    "span.undefined { color: #a00000; text-decoration: line-through wavy; }\n"
    "span.macro, span.external { text-decoration: underline; }\n"
    "nav { margin-bottom: 1em; border-bottom: 1px solid #c0c0c0; }\n"
    "ul.keywords ul { display: inline; padding: 0; }\n"
    "ul.keywords ul li { display: inline; }\n"
    "ul.keywords ul li + li::before { content: \", \"; }\n"
    ".b { font-weight: bold; }\n"
    ".i { font-style: italic; }\n"
    ".u { text-decoration: underline; }\n"
    ".uu { text-decoration: underline double; }\n"
    ".s { text-decoration: line-through; }\n";

// Twips to CSS pixels at 96 dots an inch.
constexpr int twipsPerPixel = 15;

// A page is built of many small pieces: numbers and texts are appended in
// place rather than joined into strings of their own first.
void appendNumber(std::string &out, int number)
{
    // Room for the sign and ten digits of a 32-bit int; to_chars writes no terminator, so only the
    // bytes up to result.ptr are appended.
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, result.ptr);
}

void appendLength(std::string &style, std::string_view property, int twips)
{
    // Division truncates toward zero, so any length from -14 to 14 twips is left out; 720 twips
    // gives "margin-left:48px;" and -20 gives -1px.
    if (twips / twipsPerPixel == 0)
        return;
    style += property;
    style += ':';
    appendNumber(style, twips / twipsPerPixel);
    style += "px;";
}

// A font name inside a quoted CSS string.
std::string cssText(std::string_view text)
{
    std::string out;
    // Quotes, backslashes, '<' and control bytes are dropped rather than escaped; bytes from 0x80
    // up pass, so UTF-8 names keep their letters.
    for (char c : text)
        if (c != '\'' && c != '\\' && c != '<' && static_cast<unsigned char>(c) >= 0x20)
            out += c;
    return out;
}

// What each byte becomes in a page; empty for the bytes kept as they are.
constexpr std::array<std::string_view, 256> escapes = [] {
    // Only these five bytes are replaced; the quote is escaped too because page names and texts
    // also go into attribute values.
    std::array<std::string_view, 256> escapes{};
    escapes['&'] = "&amp;";
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['"'] = "&quot;";
    escapes['\n'] = "<br>";
    return escapes;
}();

// Text between the characters to escape is appended a stretch at a time.
void appendEscaped(std::string &out, std::string_view text)
{
    // For "a<b" the loop appends "a", then "&lt;", and moves start past the '<'; the append after
    // the loop adds the trailing "b".
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view escape = escapes[static_cast<unsigned char>(text[i])];
        if (escape.empty())
            continue;
        out.append(text, start, i - start);
        out += escape;
        start = i + 1;
    }
    out.append(text, start);
}

std::string escaped(std::string_view text)
{
    std::string out;
    appendEscaped(out, text);
    return out;
}

std::string pageHead(std::string_view title)
{
    // Every page links style.css, which exportHtml writes after all the pages.
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + escaped(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
}

constexpr std::string_view pageFoot = "</body>\n</html>\n";

// A file name may be 255 bytes long.
constexpr std::size_t maxPageName = 255;
constexpr std::string_view pageExtension = ".html";

std::uint32_t fnv1a32(std::string_view bytes)
{
    // 32-bit FNV-1a with the standard offset basis and prime; unsigned arithmetic wraps modulo
    // 2^32.
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

std::string pageBaseName(const Topic &topic, std::size_t position)
{
    // Positions count from 1, so the third topic without a context string is "topic-3"; these
    // names never meet "t-" names, whose second byte is '-'.
    if (topic.ids.empty())
        return "topic-" + std::to_string(position + 1);
    std::string name = "t-";
    // Only the first context string is used. Each byte outside the kept set, including every byte
    // of a multi-byte UTF-8 character, becomes '_', so "Main Menu" gives "t-main_menu" and
    // different strings can share a name.
    for (char c : topic.ids.front()) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        name += kept ? c : '_';
    }
    return name;
}

// The base name with the suffix of a repeat ("" or "-2", "-3", ...) and the
// extension, within a file name's length: a base too long for it is cut and
// ends with "-" and the hash of the whole context string, so that names cut
// alike still differ.
std::string pageName(const std::string &base, const Topic &topic, std::string_view suffix)
{
    std::string name;
    if (base.size() + suffix.size() + pageExtension.size() <= maxPageName) {
        name = base;
    } else {
        constexpr std::size_t hashPart = 9; // "-" and eight digits
        // The cut leaves exactly 255 bytes: with no suffix, 241 of base, 9 of hash and 5 of
        // ".html"; with "-2", 239 of base. Only "t-" bases grow this long, so ids.front() exists
        // here.
        name = base.substr(0, maxPageName - pageExtension.size() - suffix.size() - hashPart);
        char digits[hashPart + 1];
        // The buffer holds the nine characters and the terminator that snprintf adds.
        std::snprintf(digits, sizeof digits, "-%08x",
                      static_cast<unsigned>(fnv1a32(topic.ids.front())));
        name += digits;
    }
    name += suffix;
    name += pageExtension;
    return name;
}

// The name a topic has in the site's lists and titles.
std::string listName(const Topic &topic, const std::string &page)
{
    return displayTitle(topic, page);
}

std::string genericFamily(const std::string &family)
{
    if (family == "roman")
        return "serif";
    if (family == "modern")
        return "monospace";
    if (family == "script")
        return "cursive";
    return "sans-serif";
}

// Writes the topic pages and the style sheet for one export; it holds references to the document
// and the page names, which must outlive it.
class PageWriter {
public:
    PageWriter(const TopicDocument &document, const std::vector<std::string> &pages)
        : m_document(document), m_pages(pages)
    {
        // Every context string of every topic is mapped to that topic's index, so a hotspot naming
        // any of a topic's ids links to its page.
        for (std::size_t t = 0; t < document.topics.size(); ++t)
            for (const std::string &id : document.topics[t].ids)
                m_topicOf.emplace(id, t);
    }

    std::string topicPage(std::size_t index) const
    {
        const Topic &topic = m_document.topics[index];
        std::string html = pageHead(listName(topic, m_pages[index]));
        // Room for a usual page, which would otherwise grow the string many times.
        html.reserve(html.size() + 4096);
        html += "<nav><a href=\"index.html\">Contents</a></nav>\n";
        for (const Paragraph &paragraph : topic.paragraphs)
            appendParagraph(html, topic, paragraph);
        html += pageFoot;
        return html;
    }

private:
    void appendParagraph(std::string &html, const Topic &topic, const Paragraph &paragraph) const
    {
        const Paragraph::Format &f = paragraph.format;
        html += f.keepWithNext ? "<p class=\"keepn\"" : "<p";
        // The style goes straight into the page, and out again when empty.
        const std::size_t withoutStyle = html.size();
        html += " style=\"";
        const std::size_t styleStart = html.size();
        appendLength(html, "margin-left", f.leftIndent);
        appendLength(html, "margin-right", f.rightIndent);
        appendLength(html, "text-indent", f.firstLineIndent);
        appendLength(html, "margin-top", f.spaceBefore);
        appendLength(html, "margin-bottom", f.spaceAfter);
        // Indexed in the enum's order Left, Centre, Right, Justified, so left alignment adds
        // nothing. A paragraph with no length of a pixel or more and left alignment leaves only
        // "<p>" or "<p class="keepn">".
        static constexpr std::string_view alignments[] = {
            "", "text-align:center;", "text-align:right;", "text-align:justify;"};
        html += alignments[static_cast<int>(f.alignment)];
        if (html.size() == styleStart)
            html.resize(withoutStyle);
        else
            html += '"';
        html += '>';
        const std::vector<TextRun> &runs = paragraph.runs;
        // Consecutive runs of one hotspot are written together inside one link, while runs with
        // hotspot -1 go one at a time. Hotspot indexes 0, 0, -1, 1 give the ranges [0,2), [2,3)
        // and [3,4).
        for (std::size_t r = 0; r < runs.size();) {
            std::size_t end = r + 1;
            if (runs[r].hotspot >= 0)
                while (end < runs.size() && runs[end].hotspot == runs[r].hotspot)
                    ++end;
            appendRuns(html, topic, runs, r, end);
            r = end;
        }
        html += "</p>\n";
    }

    // Runs [first, end): one run, or the runs of one hotspot.
    void appendRuns(std::string &html, const Topic &topic, const std::vector<TextRun> &runs,
                    std::size_t first, std::size_t end) const
    {
        const int hotspot = runs[first].hotspot;
        std::string close;
        if (hotspot >= 0) {
            const Hotspot &h = topic.hotspots[static_cast<std::size_t>(hotspot)];
            const auto it = m_topicOf.find(h.target);
            // A link is made only when the hotspot is marked defined and its target is one of the
            // document's context strings. Otherwise a span says macro, other file or undefined,
            // checked in that order, and the text stays unlinked.
            if (h.defined == true && it != m_topicOf.end()) {
                html += h.kind == Hotspot::Kind::Popup ? "<a class=\"popup\" href=\""
                                                       : "<a class=\"jump\" href=\"";
                appendEscaped(html, m_pages[it->second]);
                html += "\">";
                close = "</a>";
            } else {
                html += h.macro  ? "<span class=\"macro\" title=\"macro\">"
                        : h.file ? "<span class=\"external\" title=\"in another help file\">"
                                 : "<span class=\"undefined\" title=\"undefined context "
                                   "string\">";
                close = "</span>";
            }
        }
        for (std::size_t r = first; r < end; ++r)
            appendRun(html, runs[r]);
        html += close;
    }

    // Fonts, colours and sizes are classes that style.css defines for this file.
    void appendRun(std::string &html, const TextRun &run) const
    {
        const TextRun::Format &f = run.format;
        // Classes such as "z24 f2 c3 b": z and the size always, then f, c and the formats only
        // where they apply.
        html += "<span class=\"z";
        appendNumber(html, f.halfPoints);
        // Recorded so that styleSheet writes a rule for each size used; m_sizes is mutable so this
        // const method can add to it.
        m_sizes.insert(f.halfPoints);
        if (findFont(m_document, f.font)) {
            html += " f";
            appendNumber(html, f.font);
        }
        // Colour 0, automatic colours and indexes outside the table get no class, matching the
        // rules that styleSheet writes.
        if (f.colour > 0 && static_cast<std::size_t>(f.colour) < m_document.colours.size() &&
            !m_document.colours[static_cast<std::size_t>(f.colour)].automatic) {
            html += " c";
            appendNumber(html, f.colour);
        }
        if (f.bold)
            html += " b";
        if (f.italic)
            html += " i";
        // At most one line decoration: strike wins over double underline, which wins over
        // underline.
        if (f.strike)
            html += " s";
        else if (f.doubleUnderline)
            html += " uu";
        else if (f.underline)
            html += " u";
        html += "\">";
        appendEscaped(html, run.text);
        html += "</span>";
    }

public:
    // The rules of style.css for what the pages written so far use.
    std::string styleSheet() const
    {
        std::string css(baseStyle);
        // A rule is written for every font of the table, whether the pages use it or not, with the
        // font's generic family as the fallback.
        for (const TopicDocument::Font &font : m_document.fonts)
            css += ".f" + std::to_string(font.number) + " { font-family: '" + cssText(font.name) +
                   "', " + genericFamily(font.family) + "; }\n";
        for (std::size_t c = 1; c < m_document.colours.size(); ++c) {
            const TopicDocument::Colour &colour = m_document.colours[c];
            if (!colour.automatic)
                css += ".c" + std::to_string(c) + " { color: rgb(" + std::to_string(colour.red) +
                       ", " + std::to_string(colour.green) + ", " + std::to_string(colour.blue) +
                       "); }\n";
        }
        // Half-points become points: 24 gives "12pt" and 21 gives "10.5pt". Only sizes that
        // appendRun has seen since construction appear.
        for (int size : m_sizes)
            css += ".z" + std::to_string(size) + " { font-size: " + std::to_string(size / 2) +
                   (size % 2 ? ".5pt; }\n" : "pt; }\n");
        return css;
    }

private:
    const TopicDocument &m_document;
    const std::vector<std::string> &m_pages;
    ContextStringMap<std::size_t> m_topicOf;
    mutable std::set<int> m_sizes;
};

// names and pages are both indexed by topic, as are the topic numbers of the keyword entries.
void appendTopicLink(std::string &html, const std::vector<std::string> &pages,
                     const std::vector<std::string> &names, std::size_t topic)
{
    html += "<li><a href=\"";
    appendEscaped(html, pages[topic]);
    html += "\">";
    appendEscaped(html, names[topic]);
    html += "</a></li>";
}

std::string indexPage(const TopicDocument &document, const std::vector<std::string> &pages)
{
    // Each name once: a topic is linked once for every keyword it carries.
    std::vector<std::string> names;
    names.reserve(pages.size());
    for (std::size_t t = 0; t < pages.size(); ++t)
        names.push_back(listName(document.topics[t], pages[t]));
    std::string html = pageHead("Contents");
    html += "<h1>Topics</h1>\n<ul class=\"topics\">\n";
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        appendTopicLink(html, pages, names, t);
        html += '\n';
    }
    html += "</ul>\n<h2>Keywords</h2>\n<ul class=\"keywords\">\n";
    // One line per keyword, in keywordIndex's order, with a link for each topic naming it;
    // baseStyle lays the inner list out inline with commas.
    for (const KeywordEntry &entry : keywordIndex(document)) {
        html += "<li>";
        appendEscaped(html, entry.keyword);
        html += ": <ul>";
        for (int t : entry.topics)
            appendTopicLink(html, pages, names, static_cast<std::size_t>(t));
        html += "</ul></li>\n";
    }
    html += "</ul>\n";
    html += pageFoot;
    return html;
}

void makeFolder(const std::string &folder)
{
    // An existing folder is not an error; any other failure of create_directories becomes an
    // InOutError naming the folder.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw InOutError::fromErrno(error.value()).aboutFile(folder);
}

} // namespace

std::vector<std::string> topicPageNames(const TopicDocument &document)
{
    std::vector<std::string> names;
    names.reserve(document.topics.size());
    std::unordered_set<std::string> taken;
    // The next suffix to try for each base: a name repeated thousands of
    // times must not count up from "-2" each time.
    std::unordered_map<std::string, int> nextSuffix;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        const Topic &topic = document.topics[t];
        const std::string base = pageBaseName(topic, t);
        std::string name = pageName(base, topic, "");
        // Topics "intro", "intro-2" and "intro" give t-intro.html, t-intro-2.html and, since "-2"
        // is already taken, t-intro-3.html: the loop tries suffixes until one is free.
        if (taken.contains(name)) {
            // The counter is created at 2 on a base's first repeat and is kept by reference, so
            // the next repeat goes on from where this one stopped.
            int &n = nextSuffix.try_emplace(base, 2).first->second;
            do
                name = pageName(base, topic, '-' + std::to_string(n++));
            while (taken.contains(name));
        }
        taken.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> exportHtml(const TopicDocument &document, const std::string &folder)
{
    // The folder is made first and style.css is written last, after every topicPage call has
    // recorded its sizes. A throw partway leaves the files already written in place.
    makeFolder(folder);
    const std::filesystem::path dir(folder);
    const std::vector<std::string> pages = topicPageNames(document);
    std::vector<std::string> written{"index.html"};
    replaceFile((dir / "index.html").string(), indexPage(document, pages));
    const PageWriter writer(document, pages);
    for (std::size_t t = 0; t < pages.size(); ++t) {
        replaceFile((dir / pages[t]).string(), writer.topicPage(t));
        written.push_back(pages[t]);
    }
    replaceFile((dir / "style.css").string(), writer.styleSheet());
    written.push_back("style.css");
    return written;
}
