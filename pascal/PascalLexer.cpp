#include "pascal/PascalLexer.h"

#include "pascal/PascalWords.h"
#include "platform/AsciiText.h"

#include <array>

namespace pascal {

namespace {

bool isIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Letters, digits and "_", by table: the lexer asks it of every byte of
// every name.
constexpr auto IdentChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return table;
}();

bool isIdentChar(char c)
{
    return IdentChars[static_cast<unsigned char>(c)];
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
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

Lexer::Lexer(std::string_view text, std::uint32_t file) : m_text(text), m_file(file) {}

Place Lexer::placeAt(std::size_t pos) const
{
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

void Lexer::skipBlanks()
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t pos = m_pos;
    while (pos < size) {
        const unsigned char c = static_cast<unsigned char>(data[pos]);
        if (c == ' ' || c == '\t') { // most blanks, before the rarer cases
            ++pos;
        } else if (c == '\n' || c == '\r') {
            newLineAt(pos);
            pos = m_lineStart;
        } else if (c == '\f' || c == '\v' || c == '\0' || c == 26) {
            ++pos;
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

Token Lexer::make(TokenKind kind, std::size_t start, std::size_t end, Place place)
{
    Token token;
    token.kind = kind;
    token.text = m_text.substr(start, end - start);
    token.offset = static_cast<std::uint32_t>(start);
    token.place = place;
    token.endLine = m_line;
    token.startsLine = !m_lineHasToken;
    m_lineHasToken = true;
    return token;
}

Token Lexer::symbol(std::size_t start, std::size_t length, Place place)
{
    m_pos = start + length;
    return make(TokenKind::Symbol, start, m_pos, place);
}

Token Lexer::next()
{
    skipBlanks();
    const std::size_t start = m_pos;
    if (start >= m_text.size())
        return make(TokenKind::End, start, start, placeAt(start));
    const Place place = placeAt(start);
    const char c = m_text[start];
    if (isIdentStart(c)) // the most common token first
        return identifier(start, place, false);
    const char d = at(start + 1);
    // Two-character symbols: := .. <= >= <> >< += -= *= /= ** (. .) @@
    switch (c) {
    case '{':
        return bracedComment(start, place, false);
    case '(':
        if (d == '*')
            return bracedComment(start, place, true);
        return symbol(start, d == '.' ? 2 : 1, place);
    case '/':
        if (d == '/')
            return lineComment(start, place);
        return symbol(start, d == '=' ? 2 : 1, place);
    case '\'':
    case '#':
        return stringLiteral(start, place);
    case '&':
        if (isIdentStart(d))
            return identifier(start + 1, place, true);
        if (d >= '0' && d <= '7')
            return number(start, place);
        return symbol(start, 1, place);
    case '$':
        if (isHexDigit(d))
            return number(start, place);
        return symbol(start, 1, place);
    case '%':
        if (d == '0' || d == '1')
            return number(start, place);
        return symbol(start, 1, place);
    case ':':
    case '+':
    case '-':
        return symbol(start, d == '=' ? 2 : 1, place);
    case '.':
        return symbol(start, d == '.' || d == ')' ? 2 : 1, place);
    case '<':
        return symbol(start, d == '=' || d == '>' ? 2 : 1, place);
    case '>':
        return symbol(start, d == '=' || d == '<' ? 2 : 1, place);
    case '*':
        return symbol(start, d == '=' || d == '*' ? 2 : 1, place);
    case '@':
        return symbol(start, d == '@' ? 2 : 1, place);
    default:
        if (isDigit(c))
            return number(start, place);
        return symbol(start, 1, place);
    }
}

Token Lexer::nextDirective()
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    for (;;) {
        skipBlanks();
        std::size_t pos = m_pos;
        if (pos < size && isIdentStart(data[pos])) {
            while (pos < size && isIdentChar(data[pos]))
                ++pos;
            checkLength(m_pos, pos, placeAt(m_pos));
            m_pos = pos;
            m_lineHasToken = true;
            continue;
        }
        Token token = next();
        if (token.kind == TokenKind::Directive || token.kind == TokenKind::End)
            return token;
    }
}

namespace {

// The bytes a comment's scan stops at: its brackets and line ends.
constexpr std::array<bool, 256> stopsAt(char open, char close)
{
    std::array<bool, 256> table{};
    table[static_cast<unsigned char>(open)] = true;
    table[static_cast<unsigned char>(close)] = true;
    table['\r'] = table['\n'] = true;
    return table;
}
constexpr auto BraceStops = stopsAt('{', '}');
constexpr auto ParenStarStops = stopsAt('(', '*');

} // namespace

Token Lexer::bracedComment(std::size_t start, Place place, bool parenStar)
{
    const bool startsLine = !m_lineHasToken;
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    const std::array<bool, 256> &stops = parenStar ? ParenStarStops : BraceStops;
    std::size_t pos = start + (parenStar ? 2 : 1);
    const bool directive = at(pos) == '$';
    int depth = 1;
    for (;;) {
        while (pos < size && !stops[static_cast<unsigned char>(data[pos])])
            ++pos;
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
    Token token;
    if (directive) {
        const std::size_t textStart = start + (parenStar ? 3 : 2);
        token = make(TokenKind::Directive, textStart, close, place);
    } else {
        token = make(TokenKind::Comment, start, m_pos, place);
    }
    token.startsLine = startsLine;
    token.offset = static_cast<std::uint32_t>(start);
    return token;
}

Token Lexer::lineComment(std::size_t start, Place place)
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    m_pos = end;
    return make(TokenKind::Comment, start, end, place);
}

Token Lexer::stringLiteral(std::size_t start, Place place)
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
    return make(TokenKind::String, start, pos, place);
}

Token Lexer::number(std::size_t start, Place place)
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
        if (at(pos) == '.' && isDigit(at(pos + 1))) {
            ++pos;
            while (isDigit(at(pos)))
                ++pos;
        }
        if ((at(pos) == 'e' || at(pos) == 'E') &&
            (isDigit(at(pos + 1)) ||
             ((at(pos + 1) == '+' || at(pos + 1) == '-') && isDigit(at(pos + 2))))) {
            pos += 2;
            while (isDigit(at(pos)))
                ++pos;
        }
    }
    checkLength(start, pos, place);
    m_pos = pos;
    return make(TokenKind::Number, start, pos, place);
}

Token Lexer::identifier(std::size_t start, Place place, bool escaped)
{
    const char *const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t pos = start;
    while (pos < size && isIdentChar(data[pos]))
        ++pos;
    checkLength(start, pos, place);
    m_pos = pos;
    Token token = make(TokenKind::Identifier, start, pos, place);
    token.escaped = escaped;
    if (!escaped)
        token.word = wordNumber(token.text);
    return token;
}

} // namespace pascal
