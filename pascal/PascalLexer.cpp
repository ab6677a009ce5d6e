#include "pascal/PascalLexer.h"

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
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n' || c == '\r') {
            newLineAt(m_pos);
            m_pos = m_lineStart;
        } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0' || c == 26) {
            ++m_pos;
        } else {
            return;
        }
    }
}

void Lexer::checkLength(std::size_t start, std::size_t end, Place place) const
{
    if (end - start > MaxTokenLength)
        throw SyntaxError(place,
                          "token longer than " + std::to_string(MaxTokenLength) + " characters");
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

Token Lexer::next()
{
    skipBlanks();
    const std::size_t start = m_pos;
    if (start >= m_text.size())
        return make(TokenKind::End, start, start, placeAt(start));
    const Place place = placeAt(start);
    const char c = m_text[start];
    const char d = at(start + 1);
    if (c == '{')
        return bracedComment(start, place, false);
    if (c == '(' && d == '*')
        return bracedComment(start, place, true);
    if (c == '/' && d == '/')
        return lineComment(start, place);
    if (c == '\'' || c == '#')
        return stringLiteral(start, place);
    if (isIdentStart(c))
        return identifier(start, place, false);
    if (c == '&' && isIdentStart(d))
        return identifier(start + 1, place, true);
    if (isDigit(c) || (c == '$' && isHexDigit(d)) || (c == '%' && (d == '0' || d == '1')) ||
        (c == '&' && d >= '0' && d <= '7'))
        return number(start, place);
    static constexpr std::string_view pairs[] = {
        ":=", "..", "<=", ">=", "<>", "+=", "-=", "*=", "/=", "**", "><", "(.", ".)", "@@"};
    for (std::string_view pair : pairs)
        if (c == pair[0] && d == pair[1]) {
            m_pos = start + 2;
            return make(TokenKind::Symbol, start, m_pos, place);
        }
    m_pos = start + 1;
    return make(TokenKind::Symbol, start, m_pos, place);
}

Token Lexer::bracedComment(std::size_t start, Place place, bool parenStar)
{
    const bool startsLine = !m_lineHasToken;
    std::size_t pos = start + (parenStar ? 2 : 1);
    const bool directive = at(pos) == '$';
    int depth = 1;
    const std::string_view stops =
        parenStar ? std::string_view("*(\r\n") : std::string_view("{}\r\n");
    for (;;) {
        pos = m_text.find_first_of(stops, pos);
        if (pos == std::string_view::npos)
            throw SyntaxError(place, "comment not closed");
        const char c = m_text[pos];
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
    std::size_t end = m_text.find_first_of("\r\n", start);
    if (end == std::string_view::npos)
        end = m_text.size();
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
    std::size_t pos = start;
    while (pos < m_text.size() && isIdentChar(m_text[pos]))
        ++pos;
    checkLength(start, pos, place);
    m_pos = pos;
    Token token = make(TokenKind::Identifier, start, pos, place);
    token.escaped = escaped;
    return token;
}

} // namespace pascal
