#pragma once

#include <span>
#include <string_view>

// The control words the topic reader acts on, one row each. A row says what
// the word does, as RTF tokenizers class their words; the reader's cases
// follow from it, so a new word is one row here and at most one case there.
enum class Word {
    FontTable,
    ColourTable,
    SkippedDestination,
    Footnote,
    Bold,
    Italic,
    Underline,
    DoubleUnderline,
    NoUnderline,
    Strike,
    Hidden,
    FontSize,
    Font,
    Colour,
    Plain,
    Pard,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Justify,
    KeepNext,
    Par,
    Line,
    Tab,
    Page,
    Unicode,
    UnicodeSkip,
    Binary,
    CodePage,
    DefaultFont,
    Red,
    Green,
    Blue,
    FontFamily,
    Character,
};

enum class WordKind {
    Destination,   // the group's text goes elsewhere: a table, a footnote, nowhere
    Toggle,        // a character property, on, or off with the parameter 0
    Flag,          // a formatting state without a value: \plain, \pard, \qc
    Value,         // a formatting value, the parameter: \fs24, \li144
    Break,         // ends a line, a paragraph or a topic, or moves to a tab
    Symbol,        // stands for one character
    Setting,       // sets something of the document or the reader: \ansicpg, \uc
    TableEntry,    // a word of the font or colour table
    ConsumesBytes, // its parameter counts bytes after it that are no RTF: \bin
};

struct ControlWordRow {
    std::string_view name;
    Word word;
    WordKind kind;
    char32_t character = 0; // what a Symbol stands for
};

// Every row, in no particular order.
std::span<const ControlWordRow> controlWordRows();

// The row of a word's letters, or nullptr for a word the reader ignores.
const ControlWordRow *findControlWord(std::string_view name);

// A word that only changes the formatting of its group.
inline bool isFormatWord(const ControlWordRow &row)
{
    return row.kind == WordKind::Toggle || row.kind == WordKind::Flag ||
           row.kind == WordKind::Value;
}
