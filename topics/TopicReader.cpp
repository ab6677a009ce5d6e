#include "topics/TopicReader.h"

#include "platform/FastPaths.h"
#include "platform/RegularFile.h"
#include "topics/ByteScan.h"
#include "topics/CodePageDecoder.h"
#include "topics/ControlWords.h"
#include "topics/LineIndex.h"
#include "topics/RtfGroup.h"
#include "topics/RtfTables.h"
#include "topics/TopicBuilder.h"
#include "topics/TopicLookup.h"
#include "topics/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The reader proper: a stack of groups, each with its destination and its
// formatting, fed by the byte scanners of ByteScan.h, the control words of
// ControlWords.h dispatched in one place, and the font and colour tables
// filled by RtfTables.

namespace {

constexpr std::size_t maxDepth = 10000;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Character formatting and paragraph words are most of a file's words: they
// change the group's state and nothing else, except a font number in the
// font table, which starts a font.
bool setsGroupStateOnly(const ControlWordRow &row, RtfGroup::Destination destination)
{
    return isFormatWord(row) &&
           !(destination == RtfGroup::Destination::FontTable && row.word == Word::Font);
}

class Reader {
public:
    Reader(std::string_view bytes, TopicText text, TopicSink *sink = nullptr)
        : m_bytes(bytes), m_lines(bytes), m_builder(m_lines, text == TopicText::Keep, sink),
          m_tables(m_document), m_fast(fast_paths::enabled())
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
    void readSymbol(std::size_t start);
    void readWord(std::size_t start);
    void dispatch(const ControlWord &word, std::size_t start);
    void skipBytes(int count);
    void applyWord(const ControlWordRow &row, bool hasParameter, int parameter, std::size_t start);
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
            m_tables.text(tableOf(g.destination), utf8);
    }
    static RtfTables::Table tableOf(Destination destination)
    {
        return destination == Destination::FontTable ? RtfTables::Table::Fonts
                                                     : RtfTables::Table::Colours;
    }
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
    RtfTables m_tables;
    bool m_fast;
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
        m_tables.finishFont();
    // What follows the document's own group belongs to no topic.
    if (depth() == 0)
        group().destination = Destination::Skipped;
    ++m_pos;
}

void Reader::readControl()
{
    const std::size_t start = m_pos;
    if (start + 1 >= m_bytes.size()) [[unlikely]] {
        m_pos = m_bytes.size();
        return;
    }
    if (isLetter(m_bytes[start + 1]))
        readWord(start);
    else
        readSymbol(start);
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
        applyWord(*findControlWord("par"), false, 0, start);
        break;
    default: // \- and the symbols a help viewer shows nothing for
        flushPending();
        break;
    }
}

// Most control words of a file are a few letters and a short parameter or
// none, all in the eight bytes after the backslash: those are looked up in
// the cache of their scans.
void Reader::readWord(std::size_t start)
{
    if (m_fast && start + 9 <= m_bytes.size())
        if (const ControlWord *word = m_shortWords.find(m_bytes.data() + start + 1)) {
            dispatch(*word, start);
            return;
        }
    dispatch(scanControlWord(m_bytes.substr(start + 1)), start);
}

// Every control word comes here, whichever way it was scanned. Inline, as
// most words of a file only set the group's formatting.
inline void Reader::dispatch(const ControlWord &word, std::size_t start)
{
    if (word.tooLong) [[unlikely]] {
        stopWith(TopicProblem::Kind::ControlWordTooLong, start);
        return;
    }
    m_pos = start + 1 + word.length;
    if (!word.row) {
        if (!skippingFallback())
            flushPending();
        return;
    }
    const ControlWordRow &row = *word.row;
    if (row.kind == WordKind::ConsumesBytes) [[unlikely]] {
        skipBytes(word.parameter);
        return;
    }
    if (skippingFallback())
        return;
    const Destination destination = m_group->destination;
    if (setsGroupStateOnly(row, destination)) {
        flushPending();
        if (destination != Destination::Skipped)
            applyFormatWord(row.word, word.parameter, word.hasParameter);
        return;
    }
    applyWord(row, word.hasParameter, word.parameter, start);
}

// The bytes of \bin are no RTF: they are passed over, line ends and all.
void Reader::skipBytes(int count)
{
    const std::size_t skipped = std::min<std::size_t>(
        count > 0 ? static_cast<std::size_t>(count) : 0, m_bytes.size() - m_pos);
    m_lines.passBytes(m_pos, m_pos + skipped);
    m_pos += skipped;
}

void Reader::applyWord(const ControlWordRow &row, bool hasParameter, int parameter,
                       std::size_t start)
{
    const Word word = row.word;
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
        if (m_tables.applyWord(tableOf(g.destination), row, parameter, hasParameter))
            return;
        break;
    default:
        break;
    }
    switch (word) {
    case Word::FontTable:
    case Word::ColourTable:
        g.destination = word == Word::FontTable ? Destination::FontTable : Destination::ColourTable;
        m_tables.startTable(tableOf(g.destination));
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
        emitCodePoint(row.character, start);
        return;
    default: // formatting words never come here; the table's words mean nothing outside it
        return;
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
    if (m_leadByte >= 0 || !isPlainTextByte(c) || m_decoder.combines()) {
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
        applyWord(*findControlWord("tab"), false, 0, offset);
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
