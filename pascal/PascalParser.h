#pragma once

#include "pascal/PascalUnit.h"
#include "pascal/PascalWords.h"
#include "pascal/Preprocessor.h"

#include <array>
#include <string>
#include <vector>

namespace pascal {

// A class declared inside another one: read, never written.
struct NestedClass {
    std::string name; // "TOuter.TInner"
    Place place;
};

// Reads the interface part of one unit into a UnitDecl, declaring each name
// as it is met. Stops at "implementation"; a syntax error raises SyntaxError
// with what was expected and what was found, leaving what was read so far.
class PascalParser {
public:
    static constexpr int MaxNesting = 200;

    // What is kept beside the declarations: their comments (for templates),
    // and the method headers of classes too (for method files).
    enum class Keep { Declarations, Comments, Methods };

    PascalParser(Preprocessor &source, UnitDecl &unit, Keep keep = Keep::Methods);

    void parseUnit();
    const std::vector<NestedClass> &nestedClasses() const { return m_nested; }

private:
    const SourceToken &cur() { return peek(0); }
    // The ring holds the tokens looked at; most calls find theirs there.
    const SourceToken &peek(std::size_t n)
    {
        if (n >= m_aheadCount)
            fill(n);
        return m_ahead[(m_aheadFirst + n) % Lookahead];
    }
    void fill(std::size_t n);
    // The current token, which becomes last(); it stays in its slot until
    // the ring comes round to it, far more tokens ahead than the parser looks.
    const SourceToken &take();
    const SourceToken &last() const { return m_ahead[m_lastSlot]; }
    void advance() { take(); }

    bool isWordAt(std::size_t n, WordId word) { return peek(n).token.word == word.number; }
    bool isWord(WordId word) { return isWordAt(0, word); }
    bool hasWordFlag(unsigned flags) { return hasFlag(cur().token.word, flags); }
    bool isSymbolAt(std::size_t n, std::string_view symbol)
    {
        const Token &t = peek(n).token;
        return t.kind == TokenKind::Symbol && t.text.size() == symbol.size() &&
               t.text[0] == symbol[0] && (symbol.size() == 1 || t.text[1] == symbol[1]);
    }
    bool isSymbol(std::string_view symbol) { return isSymbolAt(0, symbol); }
    bool isIdentifier() { return cur().token.kind == TokenKind::Identifier; }
    bool isReserved(const Token &token) const;
    bool endsDeclaration(const Token &token) const;
    [[noreturn]] void expected(const std::string &what);
    void expectSymbol(std::string_view symbol);
    void expectWord(WordId word);
    // The name's text, which lives as long as the run's files.
    std::string_view identifier(std::string_view what);
    // A name with the units' before it, joined by dots, kept by the unit
    // where it is more than one name.
    std::string_view qualifiedName(std::string_view what);

    struct Depth {
        explicit Depth(PascalParser &parser);
        ~Depth();
        PascalParser &p;
    };

    void usesClause();
    void typeSection(const std::string &ownerName);
    void typeDeclaration(const std::string &ownerName);
    void constSection(bool inStruct);
    void varSection(bool inStruct);
    void routine(bool inStruct, Visibility visibility, ClassDecl *cls,
                 const SourceToken *classWord);
    void directives(bool inStruct);
    void hints();
    void skipToSemicolon();
    // Up to the next ";" outside brackets, which stays the current token; a
    // reserved word that ends a declaration is an error where asked.
    void skipBeforeSemicolon(bool reservedWordEndsIt = false);
    void checkBracketDepth(int depth, const Token &at) const;
    void skipBrackets(int depth = 0);
    // Hands the skip to the lexer where no token is waiting in the ring.
    void skipPlain(int &depth, bool pastClose, bool stopAtDeclarationEnd)
    {
        if (m_aheadCount == 0)
            m_source.skipPlain(depth, MaxNesting, pastClose, stopAtDeclarationEnd);
    }
    void skipAngles();
    void typeDefinition(TypeDecl &decl);
    TypeRef typeName();
    void enumeration(TypeDecl &decl);
    void helper(TypeDecl &decl);
    void procedural(TypeDecl &decl);
    void structure(TypeDecl &decl, ClassDecl *cls, bool isRecord, bool isInterface);
    void classBody(TypeDecl &decl);
    // Read into the class's list of properties, where there is one.
    void property(std::vector<PropertyDecl> *into, Visibility visibility, bool isClassProperty);
    void fieldDeclaration();
    // The tokens are kept only when asked for, at most 64 of them, in the
    // unit's exprTokens.
    ExprSpan expression(bool keep = false);
    bool atExpressionEnd();
    void declare(std::string_view name, SymbolKind kind, std::uint32_t index,
                 std::int64_t ordinal = 0);
    std::string docAbove(const SourceToken &token) const;
    std::string docAfter(const SourceToken &last);
    // A comment the unit keeps; none where it is empty.
    std::string_view keepDoc(std::string doc)
    {
        return doc.empty() ? std::string_view() : m_unit.keepText(std::move(doc));
    }
    std::string headerText(const SourceToken &first, const SourceToken &last) const;
    TypeRef refHere(std::string_view name, const SourceToken &at);

    Preprocessor &m_source;
    UnitDecl &m_unit;
    static constexpr std::size_t Lookahead = 8;
    std::array<SourceToken, Lookahead> m_ahead;
    std::size_t m_aheadFirst = 0;
    std::size_t m_aheadCount = 0;
    std::size_t m_lastSlot = Lookahead - 1; // of the token taken last
    std::vector<NestedClass> m_nested;
    int m_depth = 0;
    std::uint32_t m_seq = 0; // the declaration being read
    std::string m_nestPrefix;
    bool m_comments = true;
    bool m_methods = true;
};

std::string commentText(std::string_view comment);

} // namespace pascal
