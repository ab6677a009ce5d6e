#include "topics/TopicReader.h"

#include "platform/RegularFile.h"
#include "topics/ByteWords.h"
#include "topics/CodePageDecoder.h"
#include "topics/LineIndex.h"
#include "topics/RtfGroup.h"
#include "topics/TopicBuilder.h"
#include "topics/TopicLookup.h"
#include "topics/Utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t maxDepth = 10000;
constexpr std::size_t maxWordLetters = 32;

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

// The words that only set the group's character or paragraph formatting.
bool isFormatWord(Word word)
{
    return word >= Word::Bold && word <= Word::KeepNext;
}

// Character formatting and paragraph words are most of a file's words: they
// change the group's state and nothing else, except a font number in the
// font table, which starts a font.
bool setsGroupStateOnly(Word word, RtfGroup::Destination destination)
{
    return isFormatWord(word) &&
           !(destination == RtfGroup::Destination::FontTable && word == Word::Font);
}

struct WordInfo {
    Word word;
    char32_t character = 0; // for Word::Character
};

struct WordEntry {
    std::string_view name;
    WordInfo info;
};

constexpr WordEntry words[] = {
    {"fonttbl", {Word::FontTable}},
    {"colortbl", {Word::ColourTable}},
    {"stylesheet", {Word::SkippedDestination}},
    {"info", {Word::SkippedDestination}},
    {"pict", {Word::SkippedDestination}},
    {"footnote", {Word::Footnote}},
    {"b", {Word::Bold}},
    {"i", {Word::Italic}},
    {"ul", {Word::Underline}},
    {"uldb", {Word::DoubleUnderline}},
    {"ulnone", {Word::NoUnderline}},
    {"strike", {Word::Strike}},
    {"v", {Word::Hidden}},
    {"fs", {Word::FontSize}},
    {"f", {Word::Font}},
    {"cf", {Word::Colour}},
    {"plain", {Word::Plain}},
    {"pard", {Word::Pard}},
    {"li", {Word::LeftIndent}},
    {"ri", {Word::RightIndent}},
    {"fi", {Word::FirstIndent}},
    {"sb", {Word::SpaceBefore}},
    {"sa", {Word::SpaceAfter}},
    {"ql", {Word::AlignLeft}},
    {"qc", {Word::AlignCentre}},
    {"qr", {Word::AlignRight}},
    {"qj", {Word::Justify}},
    {"keepn", {Word::KeepNext}},
    {"par", {Word::Par}},
    {"line", {Word::Line}},
    {"tab", {Word::Tab}},
    {"page", {Word::Page}},
    {"u", {Word::Unicode}},
    {"uc", {Word::UnicodeSkip}},
    {"bin", {Word::Binary}},
    {"ansicpg", {Word::CodePage}},
    {"deff", {Word::DefaultFont}},
    {"red", {Word::Red}},
    {"green", {Word::Green}},
    {"blue", {Word::Blue}},
    {"fnil", {Word::FontFamily}},
    {"froman", {Word::FontFamily}},
    {"fswiss", {Word::FontFamily}},
    {"fmodern", {Word::FontFamily}},
    {"fscript", {Word::FontFamily}},
    {"fdecor", {Word::FontFamily}},
    {"ftech", {Word::FontFamily}},
    {"fbidi", {Word::FontFamily}},
    {"emdash", {Word::Character, 0x2014}},
    {"endash", {Word::Character, 0x2013}},
    {"lquote", {Word::Character, 0x2018}},
    {"rquote", {Word::Character, 0x2019}},
    {"ldblquote", {Word::Character, 0x201C}},
    {"rdblquote", {Word::Character, 0x201D}},
    {"bullet", {Word::Character, 0x2022}},
};

// A table of the words above, looked up for every control word of the file.
// A name of up to eight letters is packed into one number, its key, which
// stands for it exactly (letters are never zero). The table is built with a
// multiplier that gives every short name a slot of its own, so a lookup is
// one multiplication and one comparison of numbers; the few longer names are
// compared as text.
class WordTable {
public:
    static constexpr std::size_t packedLetters = 8;

    static constexpr std::uint64_t pack(std::uint64_t key, std::size_t index, char c)
    {
        return key | std::uint64_t{static_cast<unsigned char>(c)} << (8 * index);
    }

    constexpr WordTable()
    {
        for (const WordEntry &entry : words)
            if (entry.name.size() > packedLetters)
                m_long[m_longCount++] = &entry;
        // Well-mixed odd multipliers in turn until one separates the names.
        for (std::uint64_t seed = 1;; ++seed) {
            std::uint64_t z = seed * 0x9E3779B97F4A7C15u;
            z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9u;
            z = (z ^ z >> 27) * 0x94D049BB133111EBu;
            m_multiplier = (z ^ z >> 31) | 1;
            if (fillSlots())
                break;
        }
    }

    // key: of the name, as pack() gives it letter by letter, when it has
    // at most packedLetters.
    const WordInfo *find(std::string_view name, std::uint64_t key) const
    {
        if (name.size() > packedLetters) {
            for (std::size_t i = 0; i < m_longCount; ++i)
                if (m_long[i]->name == name)
                    return &m_long[i]->info;
            return nullptr;
        }
        return findShort(key);
    }

    // A name of at most packedLetters, by its key alone.
    const WordInfo *findShort(std::uint64_t key) const
    {
        const Slot &slot = m_slots[slotOf(key)];
        return slot.key == key ? slot.info : nullptr;
    }

private:
    static constexpr std::size_t slotBits = 9;
    static constexpr std::size_t slotCount = std::size_t{1} << slotBits;

    static constexpr std::uint64_t keyOf(std::string_view name)
    {
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < name.size(); ++i)
            key = pack(key, i, name[i]);
        return key;
    }

    constexpr std::size_t slotOf(std::uint64_t key) const
    {
        return static_cast<std::size_t>((key * m_multiplier) >> (64 - slotBits));
    }

    // Whether every short name got a slot of its own.
    constexpr bool fillSlots()
    {
        m_slots = {};
        for (const WordEntry &entry : words) {
            if (entry.name.size() > packedLetters)
                continue;
            Slot &slot = m_slots[slotOf(keyOf(entry.name))];
            if (slot.info)
                return false;
            slot = {keyOf(entry.name), &entry.info};
        }
        return true;
    }

    // An empty slot has key 0, which no name packs to.
    struct Slot {
        std::uint64_t key = 0;
        const WordInfo *info = nullptr;
    };

    std::uint64_t m_multiplier = 0;
    std::array<Slot, slotCount> m_slots{};
    std::array<const WordEntry *, 8> m_long{};
    std::size_t m_longCount = 0;
};

constexpr WordTable wordTable;

constexpr std::array<bool, 256> letterBytes = [] {
    std::array<bool, 256> letters{};
    for (int b = 'a'; b <= 'z'; ++b)
        letters[b] = letters[b - 'a' + 'A'] = true;
    return letters;
}();

bool isLetter(char c)
{
    return letterBytes[static_cast<unsigned char>(c)];
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Bytes that are plain ASCII text of the file: no group, no control, no line
// end. A table, as most bytes of a file go through this test.
constexpr std::array<bool, 256> plainTextBytes = [] {
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b)
        plain[b] = b != '\\' && b != '{' && b != '}';
    return plain;
}();

bool isPlainText(char c)
{
    return plainTextBytes[static_cast<unsigned char>(c)];
}

// Most of a file is plain text and control words: they are scanned eight
// bytes a step where the byte order allows it.
using byte_words::bytesAbove;
using byte_words::bytesBelow;
using byte_words::bytesEqual;
using byte_words::everyByte;
using byte_words::firstFlagged;

// The end of the plain text that starts at from.
std::size_t plainTextEnd(const char *data, std::size_t from, std::size_t size)
{
    std::size_t end = from;
#ifdef __SSE2__
    // Sixteen bytes a step where the processor has the instructions for it
    // (every x86-64 one); bytes from 0x80 up count as below 0x20 here, as
    // the comparison takes bytes as signed.
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    for (; end + 16 <= size; end += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + end));
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, backslash)),
            _mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)));
        if (const int mask = _mm_movemask_epi8(stops); mask != 0)
            return end + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    if constexpr (byte_words::inTextOrder) {
        for (; end + 8 <= size; end += 8) {
            const std::uint64_t word = byte_words::load(data + end);
            const std::uint64_t stops = bytesBelow(word, 0x20) | bytesAbove(word, 0x7F) |
                                        bytesEqual(word, '\\') | bytesEqual(word, '{') |
                                        bytesEqual(word, '}');
            if (stops != 0)
                return end + firstFlagged(stops);
        }
    }
    while (end < size && isPlainText(data[end]))
        ++end;
    return end;
}

// How many of the eight bytes, in text order, are letters before the first
// that is not one.
std::size_t leadingLetters(std::uint64_t bytes)
{
    const std::uint64_t folded = bytes | everyByte * 0x20;
    const std::uint64_t others = bytesBelow(folded, 'a') | bytesAbove(folded, 'z');
    return others == 0 ? 8 : firstFlagged(others);
}

// The first letters of the eight bytes as WordTable::pack packs them.
std::uint64_t keyOfLetters(std::uint64_t bytes, std::size_t letters)
{
    return letters == 8 ? bytes : bytes & ((std::uint64_t{1} << (8 * letters)) - 1);
}

// A control word of the eight bytes after its backslash: a few letters and
// a short parameter or none, all within those bytes, and not \bin.
struct ShortWord {
    std::uint64_t bytes = 0;        // the eight bytes it was decoded from
    const WordInfo *info = nullptr; // nullptr: a word this reader does not know
    std::uint8_t letters = 0;
    std::uint8_t length = 0; // its bytes after the backslash, blank included; 0: not a short word
    bool hasParameter = false;
    int parameter = 0;
};

ShortWord decodeShortWord(std::uint64_t bytes)
{
    ShortWord word;
    word.bytes = bytes;
    const std::size_t letters = leadingLetters(bytes);
    if (letters == 0 || letters == 8)
        return word;
    // The bytes after the letters; zero bytes come in behind them.
    const std::uint64_t rest = bytes >> (8 * letters);
    const std::size_t digits = firstFlagged(bytesAbove(rest ^ everyByte * '0', 9));
    if (digits >= 8 - letters || (rest & 0xFF) == '-')
        return word;
    word.info = wordTable.findShort(keyOfLetters(bytes, letters));
    if (word.info && word.info->word == Word::Binary)
        return word;
    const bool blank = ((rest >> (8 * digits)) & 0xFF) == ' ';
    word.letters = static_cast<std::uint8_t>(letters);
    word.length = static_cast<std::uint8_t>(letters + digits + (blank ? 1 : 0));
    word.hasParameter = digits != 0;
    // At most seven digits: within 32 bits.
    for (std::size_t i = 0; i < digits; ++i)
        word.parameter = word.parameter * 10 + static_cast<int>((rest >> (8 * i)) & 0xF);
    return word;
}

// A file spells the same few control words with the same bytes after them
// thousands of times: the decoding of each eight bytes is kept, so that
// most words are a lookup. The decoding depends on the bytes alone.
class ShortWordCache {
public:
    const ShortWord &find(std::uint64_t bytes)
    {
        ShortWord &kept = m_words[(bytes * 0x9E3779B97F4A7C15u) >> (64 - slotBits)];
        if (kept.bytes != bytes) [[unlikely]]
            kept = decodeShortWord(bytes);
        return kept;
    }

private:
    static constexpr int slotBits = 9;
    std::array<ShortWord, std::size_t{1} << slotBits> m_words{};
};

// A control word as the file spells it: its letters, then an optional
// parameter, then an optional blank that belongs to it.
struct ControlWord {
    std::size_t nameEnd; // one past its last letter
    std::uint64_t key;   // of the first eight letters, as WordTable::pack gives it
    bool hasParameter;
    int parameter;
    std::size_t end; // one past the word and its blank
    bool tooLong;    // more than 32 letters, or a parameter outside 32 bits
};

// A control word's parameter and the end of the word.
struct Parameter {
    bool present;
    int value;
    std::size_t end;
    bool tooLong;
};

// The parameter from nameEnd on, one digit at a time. Returned by value, as
// everything the scan gives is, rather than filled in through a reference:
// the compiler then need not keep a half-filled word in memory.
Parameter scanParameter(const char *data, std::size_t nameEnd, std::size_t size)
{
    std::size_t end = nameEnd;
    bool negative = false;
    if (end + 1 < size && data[end] == '-' && isDigit(data[end + 1])) {
        negative = true;
        ++end;
    }
    // Leading zeros are allowed: the value is what must fit in 32 bits.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    const std::size_t digits = end;
    std::int64_t value = 0;
    for (; end < size; ++end) {
        const unsigned digit = static_cast<unsigned char>(data[end]) - unsigned{'0'};
        if (digit > 9)
            break;
        value = value * 10 + digit;
        if (value > limit)
            break;
    }
    if (value > limit || (value == limit && !negative))
        return {false, 0, end, true};
    const bool blank = end < size && data[end] == ' ';
    return {end != digits, static_cast<int>(negative ? -value : value), end + (blank ? 1 : 0),
            false};
}

// The control word whose backslash is at start, a letter following it, for
// the words Reader::readShortWord leaves.
ControlWord scanControlWord(const char *data, std::size_t start, std::size_t size)
{
    const std::size_t from = start + 1;
    std::size_t end = from;
    std::uint64_t key = 0;
    if (byte_words::inTextOrder && from + 8 <= size) {
        // The first eight letters, or all of them, from one load.
        const std::uint64_t bytes = byte_words::load(data + from);
        const std::size_t letters = leadingLetters(bytes);
        key = keyOfLetters(bytes, letters);
        end += letters;
        if (letters < 8) {
            const Parameter parameter = scanParameter(data, end, size);
            return {end, key, parameter.present, parameter.value, parameter.end, parameter.tooLong};
        }
    }
    for (; end < size && isLetter(data[end]); ++end)
        if (end - from < WordTable::packedLetters)
            key = WordTable::pack(key, end - from, data[end]);
    if (end - from > maxWordLetters)
        return {end, key, false, 0, end, true};
    const Parameter parameter = scanParameter(data, end, size);
    return {end, key, parameter.present, parameter.value, parameter.end, parameter.tooLong};
}

class Reader {
public:
    Reader(std::string_view bytes, TopicText text, TopicSink *sink = nullptr)
        : m_bytes(bytes), m_lines(bytes), m_builder(m_lines, text == TopicText::Keep, sink)
    {
    }

    TopicDocument read();

private:
    using Destination = RtfGroup::Destination;

    RtfGroup &group() { return *m_group; }
    std::size_t depth() const { return m_groups.size() - 1; }
    void stopWith(TopicProblem::Kind kind, std::size_t offset);

    void openGroup();
    void closeGroup();
    void readControl();
    bool readShortWord(std::size_t start);
    void readSymbol(std::size_t start);
    void readWord(std::size_t start);
    void applyWord(const WordInfo &info, std::string_view name, bool hasParameter, int parameter,
                   std::size_t start);
    bool applyTableWord(Word word, std::string_view name, int parameter, bool hasParameter);
    void applyFormatWord(Word word, int parameter, bool hasParameter);
    void readText();
    void textByte(std::uint8_t byte, std::size_t offset);
    void combiningByte(std::uint8_t byte, std::size_t offset);
    void emitCharacters(std::string_view utf8, std::size_t first, std::size_t rest);
    void emitCodePoint(char32_t c, std::size_t offset);
    void emitUnicode(int parameter, std::size_t offset);
    // Text goes to the topic, or to the font or colour table it is in. Kept
    // small, as it comes for every piece of text of a file.
    void emit(std::string_view utf8, std::size_t offset)
    {
        const RtfGroup &g = group();
        if (g.destination == Destination::Body || g.destination == Destination::Footnote)
            m_builder.addText(utf8, offset, g.format, g.paragraph, g.hidden);
        else if (g.destination != Destination::Skipped)
            tableText(utf8);
    }
    void tableText(std::string_view utf8);
    void finishFont();
    // Most bytes have nothing pending; only those pay for the call.
    void flushPending()
    {
        if (m_unfinished) [[unlikely]]
            flushUnfinished();
    }
    void flushUnfinished();
    bool skippingFallback();
    void setCodePage(int codePage, std::size_t offset);

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_stopped = false;
    LineIndex m_lines;
    TopicBuilder m_builder;
    TopicDocument m_document;
    CodePageDecoder m_decoder;
    ShortWordCache m_shortWords;
    // Room for the deepest nesting is kept from the start, so the pointer to
    // the innermost group stays valid.
    std::vector<RtfGroup> m_groups;
    RtfGroup *m_group = nullptr;
    int m_fallbackLeft = 0;

    bool m_unfinished = false; // a lead byte, a high surrogate or a held character waits
    int m_leadByte = -1;       // a double-byte character's first byte, waiting for its second
    std::size_t m_leadOffset = 0;
    char32_t m_highSurrogate = 0;
    std::size_t m_highOffset = 0;
    std::size_t m_heldOffset = 0; // of the character a combining page's converter may hold

    bool m_fontOpen = false;
    TopicDocument::Font m_font;
    TopicDocument::Colour m_colour;
    std::string m_scratch;
};

TopicDocument Reader::read()
{
    if (!m_bytes.starts_with("{\\rtf")) {
        m_document.readProblems.push_back(makeProblem(TopicProblem::Kind::NotRtf, {1, 1}));
        return std::move(m_document);
    }
    m_groups.reserve(maxDepth + 1);
    m_group = &m_groups.emplace_back();
    // Stopping moves the place to the end of the file.
    while (m_pos < m_bytes.size()) {
        switch (m_bytes[m_pos]) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            readControl();
            break;
        case '\r':
        case '\n':
            m_lines.passLineEnd(m_pos);
            ++m_pos;
            // CR LF, the usual line end, in one step.
            if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n' && m_bytes[m_pos - 1] == '\r') {
                m_lines.passLineEnd(m_pos);
                ++m_pos;
            }
            break;
        default:
            readText();
            break;
        }
    }
    flushPending();
    if (!m_stopped && depth() > 0)
        stopWith(TopicProblem::Kind::UnbalancedGroups, m_bytes.size());
    m_document.topics = m_builder.finish();
    return std::move(m_document);
}

void Reader::stopWith(TopicProblem::Kind kind, std::size_t offset)
{
    m_document.readProblems.push_back(makeProblem(kind, m_lines.at(offset)));
    m_stopped = true;
    m_pos = m_bytes.size();
}

void Reader::openGroup()
{
    flushPending();
    m_fallbackLeft = 0;
    if (depth() + 1 > maxDepth) [[unlikely]] {
        stopWith(TopicProblem::Kind::TooDeep, m_pos);
        return;
    }
    m_group = &m_groups.emplace_back(group());
    m_group->opensFootnote = false;
    ++m_pos;
}

void Reader::closeGroup()
{
    flushPending();
    m_fallbackLeft = 0;
    if (depth() == 0) [[unlikely]] {
        stopWith(TopicProblem::Kind::UnbalancedGroups, m_pos);
        return;
    }
    const bool closesFootnote = m_group->opensFootnote;
    const bool closesFontTable = m_group->destination == Destination::FontTable;
    m_groups.pop_back();
    m_group = &m_groups.back();
    if (closesFootnote)
        m_builder.endFootnote();
    if (closesFontTable && group().destination != Destination::FontTable)
        finishFont();
    // What follows the document's own group belongs to no topic.
    if (depth() == 0)
        group().destination = Destination::Skipped;
    ++m_pos;
}

void Reader::readControl()
{
    const std::size_t start = m_pos;
    if (readShortWord(start))
        return;
    if (start + 1 >= m_bytes.size()) [[unlikely]] {
        m_pos = m_bytes.size();
        return;
    }
    if (isLetter(m_bytes[start + 1]))
        readWord(start);
    else
        readSymbol(start);
}

// Most control words of a file are a few letters and a short parameter or
// none, all in the eight bytes after the backslash, read with nothing
// pending: they are taken here from one load and its kept decoding. False
// for the others, which readWord takes.
bool Reader::readShortWord(std::size_t start)
{
    const char *const data = m_bytes.data();
    if (!byte_words::inTextOrder || start + 9 > m_bytes.size() || m_fallbackLeft != 0 ||
        m_unfinished)
        return false;
    const ShortWord &word = m_shortWords.find(byte_words::load(data + start + 1));
    if (word.length == 0)
        return false;
    m_pos = start + 1 + word.length;
    if (!word.info)
        return true; // a word this reader does not know means nothing
    // As readWord goes on with a word, with nothing pending.
    const Destination destination = m_group->destination;
    if (setsGroupStateOnly(word.info->word, destination)) {
        if (destination != Destination::Skipped)
            applyFormatWord(word.info->word, word.parameter, word.hasParameter);
        return true;
    }
    applyWord(*word.info, std::string_view(data + start + 1, word.letters), word.hasParameter,
              word.parameter, start);
    return true;
}

void Reader::readSymbol(std::size_t start)
{
    const char symbol = m_bytes[start + 1];
    m_pos = start + 2;
    if (symbol == '\r' || symbol == '\n')
        m_lines.passLineEnd(start + 1);
    if (symbol == '\'') {
        const int high = m_pos < m_bytes.size() ? hexValue(m_bytes[m_pos]) : -1;
        if (high < 0)
            return;
        ++m_pos;
        const int low = m_pos < m_bytes.size() ? hexValue(m_bytes[m_pos]) : -1;
        if (low < 0)
            return;
        ++m_pos;
        if (!skippingFallback())
            textByte(static_cast<std::uint8_t>(high << 4 | low), start);
        return;
    }
    if (skippingFallback())
        return;
    switch (symbol) {
    case '{':
    case '}':
    case '\\':
        flushPending();
        emit(std::string_view(&m_bytes[start + 1], 1), start);
        break;
    case '~':
        emitCodePoint(0x00A0, start);
        break;
    case '_':
        emitCodePoint(0x2011, start);
        break;
    case '*':
        group().destination = Destination::Skipped;
        break;
    case '\r':
    case '\n':
        applyWord({Word::Par}, "par", false, 0, start);
        break;
    default: // \- and the symbols a help viewer shows nothing for
        flushPending();
        break;
    }
}

void Reader::readWord(std::size_t start)
{
    const char *const data = m_bytes.data();
    const ControlWord scanned = scanControlWord(data, start, m_bytes.size());
    if (scanned.tooLong) [[unlikely]] {
        stopWith(TopicProblem::Kind::ControlWordTooLong, start);
        return;
    }
    m_pos = scanned.end;
    const std::string_view name(data + start + 1, scanned.nameEnd - start - 1);
    const bool hasParameter = scanned.hasParameter;
    const int parameter = scanned.parameter;

    const WordInfo *info = wordTable.find(name, scanned.key);
    if (!info) {
        if (!skippingFallback())
            flushPending();
        return;
    }
    if (info->word == Word::Binary) [[unlikely]] {
        const std::size_t skipped =
            std::min<std::size_t>(parameter > 0 ? parameter : 0, m_bytes.size() - m_pos);
        m_lines.passBytes(m_pos, m_pos + skipped);
        m_pos += skipped;
        return;
    }
    if (skippingFallback())
        return;
    const Destination destination = group().destination;
    if (setsGroupStateOnly(info->word, destination)) {
        flushPending();
        if (destination != Destination::Skipped)
            applyFormatWord(info->word, parameter, hasParameter);
        return;
    }
    applyWord(*info, name, hasParameter, parameter, start);
}

void Reader::applyWord(const WordInfo &info, std::string_view name, bool hasParameter,
                       int parameter, std::size_t start)
{
    const Word word = info.word;
    if (word == Word::Unicode) {
        emitUnicode(parameter, start);
        m_fallbackLeft = group().unicodeSkip;
        return;
    }
    flushPending();
    RtfGroup &g = group();
    switch (g.destination) {
    case Destination::Skipped:
        return;
    case Destination::FontTable:
    case Destination::ColourTable:
        if (applyTableWord(word, name, parameter, hasParameter))
            return;
        break;
    default:
        break;
    }
    switch (word) {
    case Word::FontTable:
        g.destination = Destination::FontTable;
        m_fontOpen = false;
        return;
    case Word::ColourTable:
        g.destination = Destination::ColourTable;
        m_colour = TopicDocument::Colour{};
        return;
    case Word::SkippedDestination:
        g.destination = Destination::Skipped;
        return;
    case Word::Footnote:
        if (g.destination == Destination::Body) {
            g.destination = Destination::Footnote;
            g.opensFootnote = true;
            m_builder.startFootnote(start);
        } else {
            g.destination = Destination::Skipped;
        }
        return;
    case Word::Par:
        if (g.destination == Destination::Body || g.destination == Destination::Footnote)
            m_builder.endParagraph(start, g.paragraph, g.hidden);
        return;
    case Word::Line:
    case Word::Tab:
        if (g.destination == Destination::Body || g.destination == Destination::Footnote)
            m_builder.addBreak(word == Word::Line ? '\n' : '\t', start, g.format, g.paragraph,
                               g.hidden);
        return;
    case Word::Page:
        if (g.destination == Destination::Body) {
            m_builder.endTopic();
            // What the topic asks about lies within it.
            m_lines.forgetBefore(start);
        }
        return;
    case Word::UnicodeSkip:
        g.unicodeSkip = parameter > 0 ? parameter : 0;
        return;
    case Word::CodePage:
        setCodePage(parameter, start);
        return;
    case Word::DefaultFont:
        m_document.defaultFont = parameter;
        if (depth() <= 1)
            g.format.font = parameter;
        return;
    case Word::Character:
        emitCodePoint(info.character, start);
        return;
    default: // formatting words never come here; the table's words mean nothing outside it
        return;
    }
}

// Words inside the font and colour tables; false for the others.
bool Reader::applyTableWord(Word word, std::string_view name, int parameter, bool hasParameter)
{
    const int value = hasParameter ? parameter : 0;
    if (group().destination == Destination::FontTable) {
        if (word == Word::Font) {
            finishFont();
            m_fontOpen = true;
            m_font = TopicDocument::Font{value, {}, {}};
            return true;
        }
        if (word != Word::FontFamily)
            return false;
        m_font.family = std::string(name.substr(1));
        return true;
    }
    switch (word) {
    case Word::Red:
        m_colour.automatic = false;
        m_colour.red = value;
        return true;
    case Word::Green:
        m_colour.automatic = false;
        m_colour.green = value;
        return true;
    case Word::Blue:
        m_colour.automatic = false;
        m_colour.blue = value;
        return true;
    default:
        return false;
    }
}

// Inline: most control words of a file come here.
inline void Reader::applyFormatWord(Word word, int parameter, bool hasParameter)
{
    RtfGroup &g = group();
    const bool on = !hasParameter || parameter != 0;
    TextRun::Format &f = g.format;
    Paragraph::Format &p = g.paragraph;
    switch (word) {
    case Word::Bold:
        f.bold = on;
        break;
    case Word::Italic:
        f.italic = on;
        break;
    case Word::Underline:
        f.underline = on;
        break;
    case Word::DoubleUnderline:
        f.doubleUnderline = on;
        break;
    case Word::NoUnderline:
        f.underline = f.doubleUnderline = false;
        break;
    case Word::Strike:
        f.strike = on;
        break;
    case Word::Hidden:
        g.hidden = on;
        break;
    case Word::FontSize:
        f.halfPoints = hasParameter && parameter > 0 ? parameter : 24;
        break;
    case Word::Font:
        f.font = hasParameter ? parameter : m_document.defaultFont;
        break;
    case Word::Colour:
        f.colour = hasParameter && parameter > 0 ? parameter : 0;
        break;
    case Word::Plain:
        f = TextRun::Format{};
        f.font = m_document.defaultFont;
        g.hidden = false;
        break;
    case Word::Pard:
        p = Paragraph::Format{};
        break;
    case Word::LeftIndent:
        p.leftIndent = parameter;
        break;
    case Word::RightIndent:
        p.rightIndent = parameter;
        break;
    case Word::FirstIndent:
        p.firstLineIndent = parameter;
        break;
    case Word::SpaceBefore:
        p.spaceBefore = parameter;
        break;
    case Word::SpaceAfter:
        p.spaceAfter = parameter;
        break;
    case Word::AlignLeft:
        p.alignment = Paragraph::Alignment::Left;
        break;
    case Word::AlignCentre:
        p.alignment = Paragraph::Alignment::Centre;
        break;
    case Word::AlignRight:
        p.alignment = Paragraph::Alignment::Right;
        break;
    case Word::Justify:
        p.alignment = Paragraph::Alignment::Justified;
        break;
    case Word::KeepNext:
        p.keepWithNext = on;
        break;
    default:
        break;
    }
}

void Reader::setCodePage(int codePage, std::size_t offset)
{
    if (!CodePageDecoder::isSupported(codePage)) {
        TopicProblem problem = makeProblem(TopicProblem::Kind::UnknownCodePage, m_lines.at(offset));
        problem.message = "unknown code page " + std::to_string(codePage) + ", read as 1252";
        m_document.readProblems.push_back(std::move(problem));
        codePage = 1252;
    }
    if (codePage != m_decoder.codePage())
        m_decoder = CodePageDecoder(codePage);
    m_document.codePage = codePage;
}

void Reader::readText()
{
    const char c = m_bytes[m_pos];
    const auto byte = static_cast<std::uint8_t>(c);
    if (skippingFallback()) {
        ++m_pos;
        return;
    }
    if (m_leadByte >= 0 || !isPlainText(c) || m_decoder.combines()) {
        const std::size_t offset = m_pos++;
        textByte(byte, offset);
        return;
    }
    const char *const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    const std::size_t end = plainTextEnd(data, m_pos + 1, size);
    flushPending();
    emit(m_bytes.substr(m_pos, end - m_pos), m_pos);
    m_pos = end;
}

// Counts a fallback character of the last \u when one is due.
bool Reader::skippingFallback()
{
    if (m_fallbackLeft == 0) [[likely]]
        return false;
    --m_fallbackLeft;
    return true;
}

void Reader::textByte(std::uint8_t byte, std::size_t offset)
{
    if (m_leadByte >= 0) {
        m_scratch.clear();
        m_decoder.appendDouble(m_scratch, static_cast<std::uint8_t>(m_leadByte), byte);
        m_leadByte = -1;
        m_unfinished = false;
        emit(m_scratch, m_leadOffset);
        return;
    }
    if (m_decoder.combines() && byte >= 0x20) {
        combiningByte(byte, offset);
        return;
    }
    flushPending();
    if (m_decoder.isLeadByte(byte)) {
        m_leadByte = byte;
        m_unfinished = true;
        m_leadOffset = offset;
        return;
    }
    if (byte == '\t') {
        applyWord({Word::Tab}, "tab", false, 0, offset);
        return;
    }
    if (byte < 0x20)
        return;
    m_scratch.clear();
    m_decoder.appendSingle(m_scratch, byte);
    emit(m_scratch, offset);
}

// The converter of a combining page gives out what it held, if anything,
// then may hold this byte's character.
void Reader::combiningByte(std::uint8_t byte, std::size_t offset)
{
    if (m_unfinished && !m_decoder.mayHold())
        flushUnfinished();
    if (!m_decoder.mayHold())
        m_heldOffset = offset;
    m_scratch.clear();
    m_decoder.appendCombining(m_scratch, byte);
    emitCharacters(m_scratch, m_heldOffset, offset);
    m_heldOffset = offset;
    m_unfinished = m_decoder.mayHold();
}

// Text that holds several characters goes to the topic one at a time; the
// first is at first, the others at rest.
void Reader::emitCharacters(std::string_view utf8, std::size_t first, std::size_t rest)
{
    std::size_t offset = first;
    while (!utf8.empty()) {
        const std::size_t size =
            std::min(utf8Length(static_cast<std::uint8_t>(utf8[0])), utf8.size());
        emit(utf8.substr(0, size), offset);
        utf8.remove_prefix(size);
        offset = rest;
    }
}

void Reader::emitUnicode(int parameter, std::size_t offset)
{
    const char32_t c = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter);
    if (c >= 0xDC00 && c <= 0xDFFF && m_highSurrogate != 0) {
        const char32_t combined = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (c - 0xDC00);
        const std::size_t at = m_highOffset;
        m_highSurrogate = 0;
        m_unfinished = false;
        emitCodePoint(combined, at);
        return;
    }
    flushPending();
    if (c >= 0xD800 && c <= 0xDBFF) {
        m_highSurrogate = c;
        m_unfinished = true;
        m_highOffset = offset;
        return;
    }
    emitCodePoint(c, offset);
}

void Reader::emitCodePoint(char32_t c, std::size_t offset)
{
    flushPending();
    // A NUL is no character of a topic, nor of its ids, title or keywords.
    if (c == 0)
        return;
    m_scratch.clear();
    appendUtf8(m_scratch, c);
    emit(m_scratch, offset);
}

// A lead byte or high surrogate that nothing completed stands for U+FFFD; a
// character a combining page held back is itself.
void Reader::flushUnfinished()
{
    m_unfinished = false;
    if (m_leadByte >= 0) {
        m_leadByte = -1;
        std::string text;
        appendUtf8(text, replacementCharacter);
        emit(text, m_leadOffset);
    }
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        std::string text;
        appendUtf8(text, replacementCharacter);
        emit(text, m_highOffset);
    }
    if (m_decoder.mayHold()) {
        m_scratch.clear();
        m_decoder.flushCombining(m_scratch);
        emitCharacters(m_scratch, m_heldOffset, m_heldOffset);
    }
}

void Reader::tableText(std::string_view utf8)
{
    const bool fonts = group().destination == Destination::FontTable;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != ';') {
            if (fonts && m_fontOpen)
                m_font.name += utf8[i];
            continue;
        }
        if (fonts) {
            finishFont();
        } else {
            m_document.colours.push_back(m_colour);
            m_colour = TopicDocument::Colour{};
        }
    }
}

void Reader::finishFont()
{
    if (!m_fontOpen)
        return;
    m_fontOpen = false;
    const std::size_t first = m_font.name.find_first_not_of(' ');
    m_font.name = first == std::string::npos
                      ? std::string()
                      : m_font.name.substr(first, m_font.name.find_last_not_of(' ') - first + 1);
    m_document.fonts.add(std::move(m_font));
}

void resolveTargets(TopicDocument &document)
{
    ContextStringSet ids;
    for (const Topic &topic : document.topics)
        for (const std::string &id : topic.ids)
            ids.insert(id);
    for (Topic &topic : document.topics)
        for (Hotspot &hotspot : topic.hotspots)
            if (!hotspot.macro && !hotspot.file)
                hotspot.defined = ids.contains(hotspot.target);
}

} // namespace

TopicDocument readTopicText(std::string_view bytes, TopicText text)
{
    TopicDocument document = Reader(bytes, text).read();
    resolveTargets(document);
    return document;
}

TopicDocument readTopicFile(const std::string &path, TopicText text)
{
    return readTopicText(RegularFileContent(path).bytes(), text);
}

TopicDocument readTopicTextByTopic(std::string_view bytes, TopicSink &sink)
{
    return Reader(bytes, TopicText::Drop, &sink).read();
}
