/*
 * Turns a Pascal source text into tokens one at a time: names, symbols, numbers, strings, comments
 * and compiler directives, each with its place (file, line, 1-based column) and whether it is the
 * first token on its line. next reads names and one-byte symbols inline and hands every other
 * token to nextOther, while nextDirective and skipPlain move over stretches the caller does not
 * need, still counting lines. A byte class table drives these choices, and where fast paths are
 * enabled, names and comments are scanned sixteen bytes at a time with SSE2. Line state (m_line,
 * m_lineStart, m_lineHasToken) is shared by all readers and advanced at line ends by newLineAt.
 */
#include "pascal/PascalLexer.h"

#include "pascal/PascalWords.h"
#include "platform/AsciiText.h"
#include "platform/FastPaths.h"

#include <array>
#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace pascal {

namespace {

// What the lexer asks of every byte, by table.
enum CharClass : std::uint8_t { Other, Blank, LineEnd, NameStart, Digit, OneByteSymbol };

// Built at compile time; any byte not named here, including every byte from 0x80, stays Other (0).
// NUL and byte 26 count as blanks, so skipBlanks passes over them like spaces.
constexpr auto Classes = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0' || c == 26)
            table[c] = Blank;
        else if (c == '\n' || c == '\r')
            table[c] = LineEnd;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
            table[c] = NameStart;
        else if (c >= '0' && c <= '9')
            table[c] = Digit;
        else if (c == ';' || c == ',' || c == '=' || c == ')' || c == '[' || c == ']')
            table[c] = OneByteSymbol; // whatever follows
    }
    return table;
}();

// The cast keeps bytes from 0x80 at indexes 128 to 255 rather than negative ones.
std::uint8_t classOf(char c)
{
    return Classes[static_cast<unsigned char>(c)];
}

bool isIdentStart(char c)
{
    return classOf(c) == NameStart;
}

// Digits continue a name but never start one, which is why name scans begin at the byte after a
// NameStart.
bool isIdentChar(char c)
{
    const std::uint8_t k = classOf(c);
    return k == NameStart || k == Digit;
}

// Compilers leave a function with a vector loop out of line; the scan of a
// name is short and runs at every name, so it goes into each caller.
#if defined(__GNUC__)
#define LARK_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define LARK_ALWAYS_INLINE __forceinline
#else
#define LARK_ALWAYS_INLINE inline
#endif

// The end of the run of name characters from pos. Names are most of what
// the lexer reads: sixteen bytes are looked at a time where the text has them.
LARK_ALWAYS_INLINE std::size_t nameEnd(const char *data, std::size_t pos, std::size_t size,
                                       bool vectorScan)
{
#if defined(__SSE2__) || defined(_M_X64)
    // Each pass builds a 16-bit mask with one bit per byte that is a name character. For "Name1 :=
    // 2…" bits 0 to 4 are set and bit 5 (the space) is clear, so countr_one gives 5 and the end is
    // pos + 5. A full mask of 0xFFFF moves on to the next sixteen bytes.
    if (vectorScan) {
        const __m128i caseBit = _mm_set1_epi8(0x20);
        for (; pos + 16 <= size; pos += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + pos));
            // Bytes from 0x80 compare as negative: never a name character.
            const __m128i lower = _mm_or_si128(bytes, caseBit);
            const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                                 _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
            const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                                _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
            const __m128i underscore = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
            const auto inName = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
            if (inName != 0xFFFF)
                return pos + static_cast<std::size_t>(std::countr_one(inName));
        }
    }
#else
    (void)vectorScan;
#endif
    // Finishes what the vector loop leaves: a tail of fewer than sixteen bytes, or the whole run
    // where vectorScan is off.
    while (pos < size && isIdentChar(data[pos]))
        ++pos;
    return pos;
}

// The first byte from pos that is one of the four, or where fewer than
// sixteen bytes are left, for a byte loop to go on from: comments are
// scanned sixteen bytes a time for their brackets and line ends.
LARK_ALWAYS_INLINE std::size_t scanToAnyOf(const char *data, std::size_t pos, std::size_t size,
                                           const std::array<char, 4> &stops, bool vectorScan)
{
#if defined(__SSE2__) || defined(_M_X64)
    if (vectorScan) {
        const __m128i a = _mm_set1_epi8(stops[0]);
        const __m128i b = _mm_set1_epi8(stops[1]);
        const __m128i c = _mm_set1_epi8(stops[2]);
        const __m128i d = _mm_set1_epi8(stops[3]);
        for (; pos + 16 <= size; pos += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + pos));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, a), _mm_cmpeq_epi8(bytes, b)),
                             _mm_or_si128(_mm_cmpeq_epi8(bytes, c), _mm_cmpeq_epi8(bytes, d)));
            // The lowest set bit is the first stop byte: a mask of 0b1000 gives pos + 3.
            if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)))
                return pos + static_cast<std::size_t>(std::countr_zero(mask));
        }
    }
#else
    (void)data;
    (void)size;
    (void)stops;
    (void)vectorScan;
#endif
    // With no hit, or without SSE2, pos is where the caller's byte loop must go on from.
    return pos;
}

bool isDigit(char c)
{
    return classOf(c) == Digit;
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

// Pascal names match as the tool's names do: ASCII letters in any case.
std::string upperName(std::string_view name)
{
    return ascii::upper(name);
}

bool sameName(std::string_view a, std::string_view b)
{
    return ascii::equalsNoCase(a, b);
}

// Whether vector scans are used is fixed once per lexer; the name scans, the comment scans and the
// word lookup in next all follow m_vectorScan.
Lexer::Lexer(std::string_view text, std::uint32_t file)
    : m_text(text), m_file(file), m_vectorScan(fast_paths::enabled())
{
}

Place Lexer::placeAt(std::size_t pos) const
{
    // The column counts from 1: with the line starting at offset 7, offset 10 is column 4.
    return {m_file, m_line, static_cast<int>(pos - m_lineStart) + 1};
}

// A line ends at LF, at CR LF and at a lone CR.
void Lexer::newLineAt(std::size_t pos)
{
    if (m_text[pos] == '\r' && at(pos + 1) == '\n')
        ++pos;
    ++m_line;
    m_lineStart = pos + 1;
    m_lineHasToken = false;
}

// Works on a local position; after a line end it jumps to the m_lineStart that newLineAt set, past
// one or two bytes. Comments are not blanks here: they come back as tokens.
void Lexer::skipBlanks()
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t pos = m_pos;
    while (pos < size) {
        const std::uint8_t k = classOf(data[pos]);
        if (k == Blank) {
            ++pos;
        } else if (k == LineEnd) {
            newLineAt(pos);
            pos = m_lineStart;
        } else {
            break;
        }
    }
    m_pos = pos;
}

void Lexer::tooLong(Place place)
{
    throw SyntaxError(place, "token longer than " + std::to_string(MaxTokenLength) + " characters");
}

// escaped and word are reset so a reused Token carries nothing over. endLine is the line at the
// time of the call, so for a comment spanning lines it is later than place.line.
void Lexer::make(Token &out, TokenKind kind, std::size_t start, std::size_t end, Place place)
{
    out.kind = kind;
    out.escaped = false;
    out.word = 0;
    out.text = std::string_view(m_text.data() + start, end - start);
    out.offset = static_cast<std::uint32_t>(start);
    out.place = place;
    out.endLine = m_line;
    out.startsLine = !m_lineHasToken;
    m_lineHasToken = true;
}

void Lexer::symbol(Token &out, std::size_t start, std::size_t length, Place place)
{
    m_pos = start + length;
    make(out, TokenKind::Symbol, start, m_pos, place);
}

// The token of the name that begins at start, its word not looked up.
LARK_ALWAYS_INLINE void Lexer::nameToken(Token &out, std::size_t start, Place place)
{
    // Starts one byte after start, which the caller has already found to be a name start.
    const std::size_t end = nameEnd(m_text.data(), start + 1, m_text.size(), m_vectorScan);
    checkLength(start, end, place);
    m_pos = end;
    make(out, TokenKind::Identifier, start, end, place);
}

void Lexer::next(Token &out)
{
    skipBlanks();
    const std::size_t start = m_pos;
    // A name without '&' and a symbol of one byte, the most common tokens,
    // are read here; every other token in the function below, which has the
    // registers it needs.
    if (start < m_text.size()) {
        const std::uint8_t k = classOf(m_text[start]);
        if (k == NameStart) {
            nameToken(out, start, placeAt(start));
            // Only names read here get a word number; the vector form also passes the count of
            // bytes left in the text from start.
            out.word =
                m_vectorScan ? wordNumber(out.text, m_text.size() - start) : wordNumber(out.text);
            return;
        }
        if (k == OneByteSymbol)
            return symbol(out, start, 1, placeAt(start));
    }
    // Also gives the End token once the text is used up.
    nextOther(out);
}

void Lexer::nextOther(Token &out)
{
    const std::size_t start = m_pos;
    if (start >= m_text.size()) {
        make(out, TokenKind::End, start, start, placeAt(start));
        return;
    }
    const Place place = placeAt(start);
    const char c = m_text[start];
    const char d = at(start + 1);
    // Two-character symbols: := .. <= >= <> >< += -= *= /= ** (. .) @@
    switch (c) {
    case '{':
        // '{' always opens a comment; bracedComment makes it a directive where '$' follows.
        return bracedComment(out, start, place, false);
    case '(':
        if (d == '*')
            return bracedComment(out, start, place, true);
        // '(' followed by '.' gives the two-byte symbol "(.".
        return symbol(out, start, d == '.' ? 2 : 1, place);
    case '/':
        if (d == '/')
            return lineComment(out, start, place);
        return symbol(out, start, d == '=' ? 2 : 1, place);
    case '\'':
    case '#':
        return stringLiteral(out, start, place);
    case '&':
        // The token's text leaves out the '&' but its place stays at it, and word stays 0 from
        // make, so a reserved word written this way reads as a plain name.
        if (isIdentStart(d)) {
            nameToken(out, start + 1, place);
            out.escaped = true; // a name, never a word
            return;
        }
        // '&' followed by an octal digit starts a number; number reads the octal digits.
        if (d >= '0' && d <= '7')
            return number(out, start, place);
        return symbol(out, start, 1, place);
    case '$':
        if (isHexDigit(d))
            return number(out, start, place);
        return symbol(out, start, 1, place);
    case '%':
        if (d == '0' || d == '1')
            return number(out, start, place);
        return symbol(out, start, 1, place);
    case ':':
    case '+':
    case '-':
        return symbol(out, start, d == '=' ? 2 : 1, place);
    case '.':
        // Gives ".." and ".)" as two-byte symbols.
        return symbol(out, start, d == '.' || d == ')' ? 2 : 1, place);
    case '<':
        return symbol(out, start, d == '=' || d == '>' ? 2 : 1, place);
    case '>':
        return symbol(out, start, d == '=' || d == '<' ? 2 : 1, place);
    case '*':
        return symbol(out, start, d == '=' || d == '*' ? 2 : 1, place);
    case '@':
        return symbol(out, start, d == '@' ? 2 : 1, place);
    default:
        // Any byte left over, including bytes from 0x80, becomes a symbol of one byte.
        if (isDigit(c))
            return number(out, start, place);
        return symbol(out, start, 1, place);
    }
}

// Reads on until a directive or the end of the text and gives that token. Names are passed without
// a word lookup; every other token is read by next and dropped, so directive-like text inside
// strings or ordinary comments is never taken.
void Lexer::nextDirective(Token &out)
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    for (;;) {
        skipBlanks();
        std::size_t pos = m_pos;
        if (pos < size && isIdentStart(data[pos])) {
            pos = nameEnd(data, pos + 1, size, m_vectorScan);
            checkLength(m_pos, pos);
            m_pos = pos;
            m_lineHasToken = true;
            continue;
        }
        next(out);
        if (out.kind == TokenKind::Directive || out.kind == TokenKind::End)
            return;
    }
}

// Passes tokens without giving them, leaving m_pos on the token that ends the skip: the end of the
// text, ';' at depth 0, the opening of a directive comment, an opening bracket once depth reaches
// maxDepth, a closing bracket at depth 1 unless pastClose, or, with stopAtDeclarationEnd, a name
// at depth 0 whose word endsDeclaration. depth is the caller's and is updated in place.
void Lexer::skipPlain(int &depth, int maxDepth, bool pastClose, bool stopAtDeclarationEnd)
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    Token scratch;
    for (;;) {
        skipBlanks();
        const std::size_t start = m_pos;
        if (start >= size)
            return;
        const char c = data[start];
        if (isIdentStart(c)) { // most of what is skipped
            const std::size_t pos = nameEnd(data, start + 1, size, m_vectorScan);
            checkLength(start, pos);
            // Words are looked up only where they may end the skip; other names pass without a
            // lookup.
            if (stopAtDeclarationEnd && depth == 0 &&
                endsDeclaration(wordNumber(std::string_view(data + start, pos - start))))
                return;
            m_pos = pos;
            m_lineHasToken = true;
            continue;
        }
        if (c == ';' && depth == 0)
            return;
        // A ';' reaching this test is inside brackets.
        if (c == ',' || c == ';' || c == '=') { // tokens of one byte, whatever follows
            m_pos = start + 1;
            m_lineHasToken = true;
            continue;
        }
        const char d = at(start + 1);
        const bool comment = c == '{' || (c == '(' && d == '*');
        if (comment && at(start + (c == '{' ? 1 : 2)) == '$')
            return;
        // '(' followed by '*' opens a comment, not a bracket, and "(." counts as an opening only
        // inside brackets, while ".)" always counts as a closing.
        const bool opens = (c == '(' && d != '*' && (d != '.' || depth > 0)) || c == '[';
        const bool closes = c == ')' || c == ']' || (c == '.' && d == ')');
        if ((opens && depth >= maxDepth) || (closes && depth == 1 && !pastClose))
            return;
        // Comments and strings are read whole by next, so brackets inside them never change depth.
        next(scratch);
        if (opens)
            ++depth;
        else if (closes && depth > 0)
            --depth;
    }
}

namespace {

// The bytes a comment's scan stops at: its brackets and line ends, as the
// vector scan looks for them and as a table for the byte loop.
constexpr std::array<char, 4> BraceBytes{'{', '}', '\r', '\n'};
// The scan stops at every '(' and '*'; the loop below checks for the pairs "(*" and "*)".
constexpr std::array<char, 4> ParenStarBytes{'(', '*', '\r', '\n'};
// CR and LF fill all four slots, as the vector scan compares four bytes.
constexpr std::array<char, 4> LineEndBytes{'\r', '\n', '\r', '\n'};

constexpr std::array<bool, 256> tableOf(const std::array<char, 4> &bytes)
{
    std::array<bool, 256> table{};
    for (const char c : bytes)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
constexpr auto BraceStops = tableOf(BraceBytes);
constexpr auto ParenStarStops = tableOf(ParenStarBytes);

} // namespace

// Directives never nest, and other comments nest only where m_nestedComments is set. A directive
// token's text runs from after '$' to just before the close, so "{$MODE objfpc}" gives "MODE
// objfpc".
void Lexer::bracedComment(Token &out, std::size_t start, Place place, bool parenStar)
{
    const bool startsLine = !m_lineHasToken;
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    const std::array<bool, 256> &stops = parenStar ? ParenStarStops : BraceStops;
    std::size_t pos = start + (parenStar ? 2 : 1);
    const bool directive = at(pos) == '$';
    int depth = 1;
    for (;;) {
        // The table loop is needed after the vector scan, which stops short of the last sixteen
        // bytes.
        pos = scanToAnyOf(data, pos, size, parenStar ? ParenStarBytes : BraceBytes, m_vectorScan);
        while (pos < size && !stops[static_cast<unsigned char>(data[pos])])
            ++pos;
        // The error has the place of the opening bracket, not of the end.
        if (pos >= size)
            throw SyntaxError(place, "comment not closed");
        const char c = data[pos];
        if (c == '\n' || c == '\r') {
            newLineAt(pos);
            pos = m_lineStart;
            continue;
        }
        if (!parenStar && c == '}') {
            if (--depth == 0)
                break;
        } else if (parenStar && c == '*' && at(pos + 1) == ')') {
            if (--depth == 0)
                break;
            ++pos;
        } else if (m_nestedComments && !directive) {
            if (!parenStar && c == '{')
                ++depth;
            else if (parenStar && c == '(' && at(pos + 1) == '*') {
                ++depth;
                ++pos;
            }
        }
        ++pos;
    }
    const std::size_t close = pos;
    m_pos = close + (parenStar ? 2 : 1);
    if (directive) {
        const std::size_t textStart = start + (parenStar ? 3 : 2);
        make(out, TokenKind::Directive, textStart, close, place);
    } else {
        make(out, TokenKind::Comment, start, m_pos, place);
    }
    // newLineAt cleared m_lineHasToken inside a comment spanning lines, so the value from before
    // the scan is put back; offset is set to the opening bracket, where make gave a directive the
    // offset of its text.
    out.startsLine = startsLine;
    out.offset = static_cast<std::uint32_t>(start);
}

void Lexer::lineComment(Token &out, std::size_t start, Place place)
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    // The line end is left in place for skipBlanks to count; with no line end the comment runs to
    // the end of the text without error.
    std::size_t end = scanToAnyOf(data, start, size, LineEndBytes, m_vectorScan);
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    m_pos = end;
    make(out, TokenKind::Comment, start, end, place);
}

// A string is a run of quoted parts and #codes with nothing between, so 'a'#13#10'b' is one token.
// Inside quotes '' stands for a quote, and each quoted part must close on its line.
void Lexer::stringLiteral(Token &out, std::size_t start, Place place)
{
    std::size_t pos = start;
    for (;;) {
        const char c = at(pos);
        if (c == '\'') {
            ++pos;
            for (;;) {
                if (pos >= m_text.size() || m_text[pos] == '\n' || m_text[pos] == '\r')
                    throw SyntaxError(place, "string not closed on its line");
                if (m_text[pos] == '\'') {
                    if (at(pos + 1) == '\'') {
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                ++pos;
            }
        } else if (c == '#') {
            ++pos;
            if (at(pos) == '$') {
                ++pos;
                if (!isHexDigit(at(pos)))
                    throw SyntaxError(placeAt(pos), "character code expected after #$");
                while (isHexDigit(at(pos)))
                    ++pos;
            } else {
                if (!isDigit(at(pos)))
                    throw SyntaxError(placeAt(pos), "character code expected after #");
                while (isDigit(at(pos)))
                    ++pos;
            }
        } else {
            break;
        }
        checkLength(start, pos, place);
    }
    m_pos = pos;
    make(out, TokenKind::String, start, pos, place);
}

// '$' reads hex digits, '%' binary digits and '_', '&' octal digits, and anything else a decimal
// number.
void Lexer::number(Token &out, std::size_t start, Place place)
{
    std::size_t pos = start;
    const char c = m_text[pos];
    if (c == '$') {
        ++pos;
        while (isHexDigit(at(pos)))
            ++pos;
    } else if (c == '%') {
        ++pos;
        while (at(pos) == '0' || at(pos) == '1' || at(pos) == '_')
            ++pos;
    } else if (c == '&') {
        ++pos;
        while (at(pos) >= '0' && at(pos) <= '7')
            ++pos;
    } else {
        while (isDigit(at(pos)))
            ++pos;
        // A fraction needs a digit after '.', so "1..5" gives the number 1 and then the symbol
        // "..".
        if (at(pos) == '.' && isDigit(at(pos + 1))) {
            ++pos;
            while (isDigit(at(pos)))
                ++pos;
        }
        if ((at(pos) == 'e' || at(pos) == 'E') &&
            (isDigit(at(pos + 1)) ||
             ((at(pos + 1) == '+' || at(pos + 1) == '-') && isDigit(at(pos + 2))))) {
            // Steps over the 'e' and either the sign or the first digit; "1e" with no digit after
            // stays the number 1 followed by the name e.
            pos += 2;
            while (isDigit(at(pos)))
                ++pos;
        }
    }
    checkLength(start, pos, place);
    m_pos = pos;
    make(out, TokenKind::Number, start, pos, place);
}

} // namespace pascal
