/*
 * Holds the table of control words the reader acts on, and finds a row by a word's letters. The
 * rows live in a constant array. controlWordRows hands the rows out as a span. findControlWord
 * first rejects any name longer than the longest row name, then looks the name up in a map built
 * on its first call. The pointers it returns point into the array and stay valid for the whole
 * run.
 */
#include "topics/ControlWords.h"

#include <algorithm>
#include <unordered_map>

namespace {

using enum WordKind;

// Several names may share one Word, as the font families do; a Symbol row also carries the
// character it stands for.
constexpr ControlWordRow rows[] = {
    {"fonttbl", Word::FontTable, Destination},
    {"colortbl", Word::ColourTable, Destination},
    {"stylesheet", Word::SkippedDestination, Destination},
    {"info", Word::SkippedDestination, Destination},
    {"pict", Word::SkippedDestination, Destination},
    {"footnote", Word::Footnote, Destination},
    {"b", Word::Bold, Toggle},
    {"i", Word::Italic, Toggle},
    {"ul", Word::Underline, Toggle},
    {"uldb", Word::DoubleUnderline, Toggle},
    {"strike", Word::Strike, Toggle},
    {"v", Word::Hidden, Toggle},
    {"ulnone", Word::NoUnderline, Flag},
    {"plain", Word::Plain, Flag},
    {"pard", Word::Pard, Flag},
    {"ql", Word::AlignLeft, Flag},
    {"qc", Word::AlignCentre, Flag},
    {"qr", Word::AlignRight, Flag},
    {"qj", Word::Justify, Flag},
    {"keepn", Word::KeepNext, Toggle},
    {"fs", Word::FontSize, Value},
    {"f", Word::Font, Value},
    {"cf", Word::Colour, Value},
    {"li", Word::LeftIndent, Value},
    {"ri", Word::RightIndent, Value},
    {"fi", Word::FirstIndent, Value},
    {"sb", Word::SpaceBefore, Value},
    {"sa", Word::SpaceAfter, Value},
    {"par", Word::Par, Break},
    {"line", Word::Line, Break},
    {"tab", Word::Tab, Break},
    {"page", Word::Page, Break},
    {"u", Word::Unicode, Setting},
    {"uc", Word::UnicodeSkip, Setting},
    {"ansicpg", Word::CodePage, Setting},
    {"deff", Word::DefaultFont, Setting},
    {"bin", Word::Binary, ConsumesBytes},
    {"red", Word::Red, TableEntry},
    {"green", Word::Green, TableEntry},
    {"blue", Word::Blue, TableEntry},
    {"fnil", Word::FontFamily, TableEntry},
    {"froman", Word::FontFamily, TableEntry},
    {"fswiss", Word::FontFamily, TableEntry},
    {"fmodern", Word::FontFamily, TableEntry},
    {"fscript", Word::FontFamily, TableEntry},
    {"fdecor", Word::FontFamily, TableEntry},
    {"ftech", Word::FontFamily, TableEntry},
    {"fbidi", Word::FontFamily, TableEntry},
    {"emdash", Word::Character, Symbol, 0x2014},
    {"endash", Word::Character, Symbol, 0x2013},
    {"lquote", Word::Character, Symbol, 0x2018},
    {"rquote", Word::Character, Symbol, 0x2019},
    {"ldblquote", Word::Character, Symbol, 0x201C},
    {"rdblquote", Word::Character, Symbol, 0x201D},
    {"bullet", Word::Character, Symbol, 0x2022},
};

// Names are a few letters: a short hash does.
struct NameHash {
    std::size_t operator()(std::string_view name) const
    {
        // The FNV-1a form: each byte is XORed in, then the hash is multiplied by the prime.
        std::size_t hash = 14695981039346656037u;
        for (const char c : name)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
        return hash;
    }
};

// Computed at compile time from the rows; here it is 10, the length of "stylesheet".
constexpr std::size_t longestName = [] {
    std::size_t longest = 0;
    for (const ControlWordRow &row : rows)
        longest = std::max(longest, row.name.size());
    return longest;
}();

} // namespace

// A view of the whole array; adding a row needs no change here.
std::span<const ControlWordRow> controlWordRows()
{
    return rows;
}

const ControlWordRow *findControlWord(std::string_view name)
{
    using Map = std::unordered_map<std::string_view, const ControlWordRow *, NameHash>;
    // The map is built once, on the first call; C++ makes the initialisation of this static safe
    // across threads. Its keys are views of the rows' constant names.
    static const Map byName = [] {
        Map map;
        for (const ControlWordRow &row : rows)
            map.emplace(row.name, &row);
        return map;
    }();
    // Files are full of longer words that mean nothing here.
    if (name.size() > longestName)
        return nullptr;
    // scanWord passes the letters alone, so \fs24 looks up "fs" and finds the FontSize row.
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}
