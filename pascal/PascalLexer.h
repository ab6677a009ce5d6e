#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pascal {

// A place in a source file: the file's number in the reader's file table,
// and a line and a column counted from 1 (the column in bytes).
struct Place {
    std::uint32_t file = 0;
    int line = 0;
    int column = 0;
};

enum class TokenKind : std::uint8_t {
    End,
    Identifier, // text without a leading '&'
    Number,
    String, // quoted strings and #n characters run together, as written
    Symbol,
    Directive, // text between "{$" or "(*$" and the closing bracket
    Comment,   // the whole comment, its brackets included
};

struct Token {
    TokenKind kind = TokenKind::End;
    bool escaped = false;    // an identifier written with '&' before it
    bool startsLine = false; // nothing but blanks before it on its line
    std::uint8_t word = 0;   // of an identifier not escaped: its number in words::Table
    std::string_view text;
    std::uint32_t offset = 0; // of the first byte of the token in its file
    Place place;
    int endLine = 0; // the line of its last byte
};

// The longest token (identifier, number, string literal) the lexer takes;
// a longer one is a syntax error rather than a reason to hold megabytes.
inline constexpr std::size_t MaxTokenLength = 65536;

// A problem in the source that stops reading it, at its place.
class SyntaxError : public std::runtime_error {
public:
    SyntaxError(Place place, const std::string &message)
        : std::runtime_error(message), m_place(place)
    {
    }
    Place place() const { return m_place; }

private:
    Place m_place;
};

// Splits one file's bytes into tokens, comments and directives. The text
// must outlive the tokens, which point into it.
class Lexer {
public:
    Lexer(std::string_view text, std::uint32_t file);

    // The next token into out, which the caller keeps: a token is filled in
    // place, field by field, hundreds of thousands of times a run.
    void next(Token &out);
    Token next()
    {
        Token token;
        next(token);
        return token;
    }
    // The next directive or the end, past everything else: the text a false
    // condition skips, where names are most of the tokens.
    void nextDirective(Token &out);
    // Past the plain tokens of a declaration the parser only skips: names,
    // numbers, strings, comments and symbols, with the brackets open counted
    // in depth (at depth 0, "(" and "[" open one). Stops before the first
    // token that needs more than counting: a ";" outside brackets, a bracket
    // that opens one deeper than maxDepth, a directive, the end; unless
    // pastClose, a bracket that closes the last one open; and, where asked,
    // a reserved word outside brackets that ends a declaration
    // (endsDeclaration). Errors are the ones next() would raise.
    void skipPlain(int &depth, int maxDepth, bool pastClose, bool stopAtDeclarationEnd);

    // Nested { } and (* *) comments, as modes fpc and objfpc read them.
    void setNestedComments(bool nested) { m_nestedComments = nested; }
    std::string_view text() const { return m_text; }

private:
    char at(std::size_t i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    void newLineAt(std::size_t pos);
    void skipBlanks();
    void nextOther(Token &out);
    void make(Token &out, TokenKind kind, std::size_t start, std::size_t end, Place place);
    void symbol(Token &out, std::size_t start, std::size_t length, Place place);
    void bracedComment(Token &out, std::size_t start, Place place, bool parenStar);
    void lineComment(Token &out, std::size_t start, Place place);
    void stringLiteral(Token &out, std::size_t start, Place place);
    void number(Token &out, std::size_t start, Place place);
    void nameToken(Token &out, std::size_t start, Place place);
    void checkLength(std::size_t start, std::size_t end, Place place) const
    {
        if (end - start > MaxTokenLength)
            tooLong(place);
    }
    // The same for a token that starts on the current line, whose place is
    // only worked out for the error.
    void checkLength(std::size_t start, std::size_t end) const
    {
        if (end - start > MaxTokenLength)
            tooLong(placeAt(start));
    }
    [[noreturn]] static void tooLong(Place place);
    Place placeAt(std::size_t pos) const;

    std::string_view m_text;
    std::uint32_t m_file;
    std::size_t m_pos = 0;
    std::size_t m_lineStart = 0;
    int m_line = 1;
    bool m_lineHasToken = false;
    bool m_nestedComments = true;
    bool m_vectorScan; // the fast paths' scan of names
};

// Upper-cases the ASCII letters of a name, the key of every name look-up.
std::string upperName(std::string_view name);
bool sameName(std::string_view a, std::string_view b);

} // namespace pascal
