/*
 * Reads the interface part of one Pascal unit from the preprocessor's token stream into a
 * UnitDecl: the uses list, top-level types, constants and names, plus class properties and public
 * methods with their doc comments when asked. parseUnit walks the sections; typeSection,
 * typeDeclaration and typeDefinition dispatch on the leading word to structure, classBody,
 * enumeration, procedural and helper, which may recurse through nested types. Bracketed or
 * uninteresting text is skipped by counting brackets rather than parsed. Tokens pass through a
 * small ring of lookahead slots filled by fill and consumed by take. m_seq stamps each declaration
 * with the sequence number of the type or section being read. Depth bounds the recursion so deep
 * input raises a SyntaxError instead of exhausting the stack.
 */
#include "pascal/PascalParser.h"

#include <algorithm>
#include <array>
#include <functional>
#include <unordered_set>

namespace pascal {

namespace {

// Turns each run of bytes at or below ' ' (spaces, tabs, line breaks, other control bytes) into
// one space between non-blank characters and drops leading and trailing runs. Example: "  a \n\t b
// " gives "a b": the leading blanks set blank to false because out is still empty, and the
// trailing ones set it but nothing follows to write the space.
std::string collapseBlanks(std::string_view text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

// Strips a comment's brackets, then one '<' marking a comment written after its declaration, then
// collapses blanks. Example: "{< the  count }" gives "the count". A closing bracket is removed
// only when it is present.
std::string commentText(std::string_view comment)
{
    if (comment.starts_with("//"))
        comment.remove_prefix(2);
    else if (comment.starts_with("{")) {
        comment.remove_prefix(1);
        if (comment.ends_with("}"))
            comment.remove_suffix(1);
    } else if (comment.starts_with("(*")) {
        comment.remove_prefix(2);
        if (comment.ends_with("*)"))
            comment.remove_suffix(2);
    }
    if (comment.starts_with("<"))
        comment.remove_prefix(1);
    return collapseBlanks(comment);
}

// Counts one level of declaration nesting for as long as the guard lives. The counter is undone
// before throwing because a destructor does not run for an object whose constructor throws.
PascalParser::Depth::Depth(PascalParser &parser) : p(parser)
{
    if (++p.m_depth > MaxNesting) {
        --p.m_depth;
        throw SyntaxError(p.cur().token.place,
                          "declarations nested deeper than " + std::to_string(MaxNesting));
    }
}

// Runs on every way out of the guarded scope, exceptions included, so m_depth always equals the
// number of guards alive.
PascalParser::Depth::~Depth()
{
    --p.m_depth;
}

// Comments are kept for every Keep but Declarations, and methods only for Methods; the source is
// told whether to keep notes so docAbove and docAfter have comments to look at.
PascalParser::PascalParser(Preprocessor &source, UnitDecl &unit, Keep keep)
    : m_source(source), m_unit(unit), m_comments(keep != Keep::Declarations),
      m_methods(keep == Keep::Methods)
{
    m_source.keepNotes(m_comments);
}

// Makes sure lookahead slot n is filled; slot i sits at (m_aheadFirst + i) % Lookahead. n must
// stay below Lookahead, since one more read would land on the first slot and overwrite a token not
// yet taken.
void PascalParser::fill(std::size_t n)
{
    // A ring of a few tokens: the parser looks at most three ahead.
    while (m_aheadCount <= n) {
        m_source.next(m_ahead[(m_aheadFirst + m_aheadCount) % Lookahead]);
        ++m_aheadCount;
    }
}

// Consumes the current token. The reference points into the ring and holds only until that slot is
// refilled, which is why callers that keep a token past later reads copy it.
const SourceToken &PascalParser::take()
{
    peek(0);
    m_lastSlot = m_aheadFirst;
    m_aheadFirst = (m_aheadFirst + 1) % Lookahead;
    --m_aheadCount;
    return m_ahead[m_lastSlot];
}

bool PascalParser::endsDeclaration(const Token &token) const
{
    return pascal::endsDeclaration(token.word);
}

bool PascalParser::isReserved(const Token &token) const
{
    return hasFlag(token.word, words::Reserved);
}

// Always throws, with the found token's text cut to 40 bytes. Example: expectSymbol(";") facing
// "end" throws "\";\" expected, but \"end\" found".
void PascalParser::expected(const std::string &what)
{
    const Token &t = cur().token;
    std::string found;
    switch (t.kind) {
    case TokenKind::End:
        found = "the end of the file";
        break;
    case TokenKind::String:
        found = "a string";
        break;
    case TokenKind::Number:
        found = "the number " + std::string(t.text.substr(0, 40));
        break;
    default:
        found = "\"" + std::string(t.text.substr(0, 40)) + "\"";
    }
    throw SyntaxError(t.place, what + " expected, but " + found + " found");
}

// Consumes the symbol only when it matches; otherwise expected() throws and nothing is read.
void PascalParser::expectSymbol(std::string_view symbol)
{
    if (!isSymbol(symbol))
        expected("\"" + std::string(symbol) + "\"");
    advance();
}

void PascalParser::expectWord(WordId word)
{
    if (!isWord(word))
        expected("\"" + std::string(word.text()) + "\"");
    advance();
}

// Reserved words are refused here, so a declaration name can never be a section word. The returned
// view points into the file's text, not into the ring slot, so it outlives the token.
std::string_view PascalParser::identifier(std::string_view what)
{
    if (!isIdentifier() || isReserved(cur().token))
        expected(std::string(what));
    return take().token.text;
}

// A plain name is returned as a view into the source; a dotted one is built up and stored by the
// unit so the view stays valid. Example: "System.SysUtils" is read as "System", then ".",
// "SysUtils". The dot is taken only when an identifier follows it, so "Foo." before anything else
// leaves the dot unread.
std::string_view PascalParser::qualifiedName(std::string_view what)
{
    const std::string_view first = identifier(what);
    if (!(isSymbol(".") && peek(1).token.kind == TokenKind::Identifier))
        return first;
    std::string name(first);
    while (isSymbol(".") && peek(1).token.kind == TokenKind::Identifier) {
        advance();
        name += '.';
        name += take().token.text;
    }
    return m_unit.keepText(std::move(name));
}

// Every symbol carries the current m_seq, the position of the declaration being read.
void PascalParser::declare(std::string_view name, SymbolKind kind, std::uint32_t index,
                           std::int64_t ordinal)
{
    m_unit.declare(name, Symbol{.ordinal = ordinal, .index = index, .seq = m_seq, .kind = kind});
}

// hugeStrings is copied from the token, so the state in force where the type was written travels
// with the reference.
TypeRef PascalParser::refHere(std::string_view name, const SourceToken &at)
{
    TypeRef ref;
    ref.name = name;
    ref.place = at.token.place;
    ref.seq = m_seq + 1; // a declaration sees itself: a class names its own type
    ref.hugeStrings = at.hugeStrings;
    return ref;
}

// The comment right above a declaration: it ends on the line before it, no
// directive or blank line between; "//" lines in a row make one comment.
std::string PascalParser::docAbove(const SourceToken &token) const
{
    // Walks the notes kept before this token backwards, from the nearest one up.
    const std::vector<Token> &notes = m_source.notes();
    std::uint32_t i = token.notesEnd;
    int line = token.token.place.line;
    std::vector<std::string_view> parts;
    while (i > token.notesBegin) {
        const Token &note = notes[i - 1];
        // A note qualifies only as a comment in the same file that starts its own line and ends on
        // the line just above what has been collected so far.
        if (note.kind != TokenKind::Comment || note.place.file != token.token.place.file ||
            note.endLine != line - 1 || !note.startsLine)
            break;
        const std::string_view text = note.text;
        // A "<" comment belongs to the declaration before it, so it ends the search.
        if (text.starts_with("//<") || text.starts_with("{<") || text.starts_with("(*<"))
            break;
        const bool lineComment = text.starts_with("//");
        // A brace or paren-star comment counts only alone; one found above a run of "//" lines
        // ends the run without joining it.
        if (!parts.empty() && !lineComment)
            break;
        parts.push_back(text);
        // The next note must end on the line above this one, so a blank line ends the run.
        line = note.place.line;
        --i;
        if (!lineComment)
            break;
        // A run of "//" lines stops at any note before it that is not itself a "//" comment.
        if (i > token.notesBegin && !notes[i - 1].text.starts_with("//"))
            break;
    }
    std::string doc;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const std::string text = commentText(*it);
        if (text.empty())
            continue;
        if (!doc.empty())
            doc += ' ';
        doc += text;
    }
    return doc;
}

// A "//<", "{<" or "(*<" comment after the declaration on its last line.
std::string PascalParser::docAfter(const SourceToken &last)
{
    // The notes kept before the next token are the ones between the declaration and that token;
    // only the first of them is looked at.
    const SourceToken &next = peek(0);
    if (next.notesBegin == next.notesEnd)
        return {};
    const Token &note = m_source.notes()[next.notesBegin];
    // The comment must start on the line where the declaration's last token ends. Example: "X:
    // Integer; //< count" gives "count".
    if (note.kind != TokenKind::Comment || note.place.file != last.token.place.file ||
        note.place.line != last.token.endLine)
        return {};
    if (!(note.text.starts_with("//<") || note.text.starts_with("{<") ||
          note.text.starts_with("(*<")))
        return {};
    return commentText(note.text);
}

// Copies the source bytes from first to the end of last and collapses their blanks. Example:
// "Foo(A: Integer;\n  B: string);" gives "Foo(A: Integer; B: string);". When the two tokens are in
// different files, out of order or past the file's end, only the first token's text is returned.
std::string PascalParser::headerText(const SourceToken &first, const SourceToken &last) const
{
    if (first.token.place.file != last.token.place.file || last.token.offset < first.token.offset)
        return std::string(first.token.text);
    const std::string_view bytes = m_source.files().file(first.token.place.file).bytes();
    const std::size_t end = last.token.offset + last.token.text.size();
    if (end > bytes.size())
        return std::string(first.token.text);
    return collapseBlanks(bytes.substr(first.token.offset, end - first.token.offset));
}

// Reads "unit", the name, its hints and ";", then requires "interface" before anything else.
void PascalParser::parseUnit()
{
    expectWord("unit");
    m_unit.place = cur().token.place;
    m_unit.name = qualifiedName("unit name");
    hints();
    expectSymbol(";");
    if (!isWord("interface"))
        expected("\"interface\"");
    // Called, and the mode read, while "interface" is still the current token, before advance()
    // makes the source read on.
    m_source.systemLoaded();
    m_unit.mode = m_source.mode();
    advance();
    if (isWord("uses"))
        usesClause();
    for (;;) {
        // Each top-level step starts at the unit's next sequence number. Example: with nextSeq at
        // 5, constants, variables and routines of this step get seq 5; a type declaration takes 5
        // itself and moves nextSeq to 6.
        m_seq = m_unit.nextSeq;
        if (isWord("implementation")) {
            // Reading stops at "implementation", and only this marks the unit complete; an error
            // thrown earlier leaves complete unset.
            m_unit.complete = true;
            return;
        }
        if (isWord("type"))
            typeSection({});
        else if (isWord("const") || isWord("resourcestring")) {
            advance();
            constSection(false);
        } else if (isWord("var") || isWord("threadvar")) {
            advance();
            varSection(false);
        } else if (isWord("procedure") || isWord("function") || isWord("operator"))
            routine(false, Visibility::Public, nullptr, nullptr);
        else if (isWord("generic") && (isWordAt(1, "procedure") || isWordAt(1, "function"))) {
            advance();
            routine(false, Visibility::Public, nullptr, nullptr);
        } else if (isWord("property")) { // a global property
            advance();
            declare(identifier("property name"), SymbolKind::Other, 0);
            skipToSemicolon();
        } else if (isWord("uses"))
            usesClause();
        else
            expected("a declaration or \"implementation\"");
    }
}

// Each entry may name a file with "in 'path'"; the string is checked and passed over, not kept.
void PascalParser::usesClause()
{
    expectWord("uses");
    for (;;) {
        UsedUnit used;
        used.place = cur().token.place;
        used.name = qualifiedName("unit name");
        if (isWord("in")) {
            advance();
            if (cur().token.kind != TokenKind::String)
                expected("file name");
            advance();
        }
        m_unit.uses.push_back(std::move(used));
        if (isSymbol(","))
            advance();
        else
            break;
    }
    // The count is taken only while the ";" is current; without it expectSymbol throws and
    // usesInScope keeps its old value.
    if (isSymbol(";")) // before what follows is read, with its directives
        m_unit.usesInScope = m_unit.uses.size();
    expectSymbol(";");
}

void PascalParser::hints()
{
    // Each hint word may carry a message string, as in deprecated 'use Bar'; both are skipped.
    while (hasWordFlag(words::Hint)) {
        advance();
        if (cur().token.kind == TokenKind::String)
            advance();
    }
}

void PascalParser::checkBracketDepth(int depth, const Token &at) const
{
    if (depth > MaxNesting)
        throw SyntaxError(at.place, "brackets nested deeper than " + std::to_string(MaxNesting));
}

// Each bracket, including "(." and ".)", moves depth by one; between brackets skipPlain passes the
// plain tokens inside. Example: "(a, [b])" goes to depth 1 at "(", 2 at "[", back to 1 at "]" and
// 0 at ")", where the loop ends just past it.
void PascalParser::skipBrackets(int depth)
{
    // At "(" or "[", or inside depth brackets: past the matching bracket.
    do {
        const Token &t = cur().token;
        if (t.kind == TokenKind::End)
            expected("\")\" or \"]\"");
        if (t.kind == TokenKind::Symbol) {
            if (t.text == "(" || t.text == "[" || t.text == "(.")
                ++depth;
            else if (t.text == ")" || t.text == "]" || t.text == ".)")
                --depth;
        }
        checkBracketDepth(depth, t);
        advance();
        if (depth > 0)
            skipPlain(depth, false, false);
    } while (depth > 0);
}

// Only "<" opens a level; ">" and ">=" each close one. A ";" raises an error only at depth 0, so
// one inside the angles is passed over.
void PascalParser::skipAngles()
{
    // At "<": past its matching ">" (generic parameters).
    int depth = 0;
    do {
        const Token &t = cur().token;
        if (t.kind == TokenKind::End ||
            (t.kind == TokenKind::Symbol && t.text == ";" && depth == 0))
            expected("\">\"");
        if (t.kind == TokenKind::Symbol) {
            if (t.text == "<")
                ++depth;
            else if (t.text == ">" || t.text == ">=")
                --depth;
        }
        checkBracketDepth(depth, t);
        advance();
    } while (depth > 0);
}

void PascalParser::skipToSemicolon()
{
    skipBeforeSemicolon();
    advance();
}

// Stops before the ";" without taking it. A reserved word that ends declarations raises an error
// here rather than letting the skip run on into the next declaration.
void PascalParser::skipBeforeSemicolon(bool reservedWordEndsIt)
{
    // The lexer passes over all but the ";", a reserved word where one ends
    // the declaration, and what it stops at.
    int depth = 0; // brackets open
    for (;;) {
        skipPlain(depth, true, reservedWordEndsIt);
        // When skipPlain stops inside brackets, skipBrackets finishes them and counting starts
        // again from zero.
        if (depth > 0) {
            skipBrackets(depth);
            depth = 0;
            continue;
        }
        if (isSymbol(";"))
            break;
        if (cur().token.kind == TokenKind::End ||
            (reservedWordEndsIt && endsDeclaration(cur().token)))
            expected("\";\"");
        // A bracket skipPlain stopped before is counted by hand and passed, so the next skipPlain
        // runs from inside it.
        if (isSymbol("(") || isSymbol("["))
            depth = 1;
        advance();
    }
}

// Reads declarations until a token that cannot start one: a non-identifier, a reserved word, or,
// inside a structure, a visibility word. Attributes in "[ ]" are skipped.
void PascalParser::typeSection(const std::string &ownerName)
{
    const bool owner = !ownerName.empty();
    expectWord("type");
    for (;;) {
        if (isSymbol("[")) { // attributes
            skipBrackets();
            continue;
        }
        const Token &t = cur().token;
        if (t.kind != TokenKind::Identifier)
            break;
        // "generic" is handled before the reserved-word check, so a generic type does not end the
        // section.
        if (isWord("generic")) {
            typeDeclaration(ownerName);
            continue;
        }
        if (isReserved(t))
            break;
        if (owner && hasFlag(t.word, words::Visibility))
            break;
        typeDeclaration(ownerName);
    }
}

void PascalParser::typeDeclaration(const std::string &ownerName)
{
    const bool owner = !ownerName.empty();
    Depth depth(*this);
    // Copied, not held as a reference, because reading on refills the ring; docAbove needs this
    // first token of the declaration.
    const SourceToken first = cur();
    bool generic = false;
    if (isWord("generic")) {
        generic = true;
        advance();
    }
    TypeDecl decl;
    decl.place = cur().token.place;
    decl.name = identifier("type name");
    if (m_comments)
        decl.doc = keepDoc(docAbove(first));
    if (isSymbol("<")) {
        generic = true;
        skipAngles();
    }
    expectSymbol("=");
    const std::uint32_t savedSeq = m_seq;
    if (!owner) {
        // Example: with nextSeq at 7, this type and everything declared while reading it get seq
        // 7, and nextSeq becomes 8.
        m_seq = m_unit.nextSeq++;
        decl.seq = m_seq;
    }
    // Nested types are read under their owner's name, which keeps their enumeration values out of
    // the symbol table; the prefix is restored once the body is read.
    const std::string savedPrefix = m_nestPrefix;
    if (owner)
        m_nestPrefix = ownerName + ".";
    else // declared before its body is read: a class names itself
        declare(decl.name, SymbolKind::Type, static_cast<std::uint32_t>(m_unit.types.size()));
    // "type helper for X" is a helper; "type X" alone makes a distinct type of X.
    if (isWord("type") && isWordAt(1, "helper")) {
        advance();
        helper(decl);
    } else if (isWord("type")) {
        advance();
        decl.form = TypeForm::Distinct;
        decl.target = typeName();
        if (isSymbol("(")) // AnsiString(CP_UTF8)
            skipBrackets();
    } else {
        typeDefinition(decl);
    }
    m_nestPrefix = savedPrefix;
    if (generic)
        decl.form = TypeForm::Generic;
    hints();
    expectSymbol(";");
    // A directive word followed by "=" or ":" is the name of the next declaration, not a calling
    // convention, so it ends this loop.
    if (decl.form == TypeForm::ProcedureVariable || decl.form == TypeForm::MethodVariable) {
        // calling conventions after the semicolon: "procedure of object; cdecl;"
        while (hasWordFlag(words::Directive | words::UnitDirective) && !isSymbolAt(1, "=") &&
               !isSymbolAt(1, ":"))
            skipToSemicolon();
    }
    // last() is the ";" taken last, so a "//<" comment on that line is found.
    if (m_comments && decl.doc.empty())
        decl.doc = keepDoc(docAfter(last()));
    // Nested types get no seq of their own and are neither declared nor stored; only classes are
    // remembered, by their full dotted name such as "TOuter.TInner".
    if (owner) {
        if (decl.form == TypeForm::Class)
            m_nested.push_back({ownerName + "." + std::string(decl.name), decl.place});
        m_seq = savedSeq;
        return;
    }
    // Stored at the index given to declare above, types.size() before this push.
    m_unit.types.push_back(std::move(decl));
}

// Reads a type reference. "specialize" names and, in Delphi mode, names followed by "<" get a
// "specialize " prefix with the angle brackets skipped. Example: "TList<Integer>" in Delphi mode
// gives "specialize TList"; in other modes the "<" is left unread.
TypeRef PascalParser::typeName()
{
    const SourceToken at = cur();
    if (isWord("string")) {
        advance();
        return refHere("string", at);
    }
    if (isWord("file")) {
        advance();
        return refHere("file", at);
    }
    if (isWord("specialize")) {
        advance();
        TypeRef ref = refHere(qualifiedName("type name"), at);
        if (isSymbol("<"))
            skipAngles();
        ref.name = m_unit.keepText("specialize " + std::string(ref.name));
        return ref;
    }
    TypeRef ref = refHere(qualifiedName("type name"), at);
    if (isSymbol("<") && m_source.mode() == Mode::Delphi) {
        skipAngles();
        ref.name = m_unit.keepText("specialize " + std::string(ref.name));
    }
    return ref;
}

// Symbols end an expression only where the caller checks this at depth 0; inside brackets
// expression() goes on past them.
bool PascalParser::atExpressionEnd()
{
    const Token &t = cur().token;
    if (t.kind == TokenKind::End)
        return true;
    if (t.kind == TokenKind::Symbol)
        return t.text == ";" || t.text == ".." || t.text == ")" || t.text == "]" || t.text == "," ||
               t.text == "=" || t.text == ".)" || t.text == ":";
    if (t.kind == TokenKind::Identifier)
        return isWord("of") || isWord("end") || hasFlag(t.word, words::Hint) || isWord("read") ||
               isWord("write");
    return false;
}

// A constant expression up to "..", ";", ")" ... at its own bracket level.
ExprSpan PascalParser::expression(bool keep)
{
    std::vector<ExprToken> &tokens = m_unit.exprTokens;
    // The span starts where the unit's token list ends now; at most 64 tokens are kept, but the
    // whole expression is always read.
    ExprSpan kept{static_cast<std::uint32_t>(tokens.size()), 0};
    std::size_t count = 0;
    int depth = 0;
    while (depth > 0 || !atExpressionEnd()) {
        const Token &t = cur().token;
        if (t.kind == TokenKind::End)
            expected("the end of an expression");
        if (t.kind == TokenKind::Symbol) {
            if (t.text == "(" || t.text == "[")
                ++depth;
            else if (t.text == ")" || t.text == "]")
                --depth;
        }
        checkBracketDepth(depth, t);
        if (keep && kept.count < 64) {
            tokens.push_back({t.kind, t.text});
            ++kept.count;
        }
        ++count;
        advance();
    }
    // An expression with no tokens, as in "= ;", is an error.
    if (count == 0)
        expected("an expression");
    return kept;
}

void PascalParser::typeDefinition(TypeDecl &decl)
{
    Depth depth(*this);
    while (isWord("packed") || isWord("bitpacked"))
        advance();
    // Taken before "record", "class" or "interface" is consumed, so the type-info and
    // interface-kind state of that token is the one used.
    const SourceToken at = cur();
    if (isWord("record") && isWordAt(1, "helper")) {
        advance();
        helper(decl);
    } else if (isWord("record")) {
        advance();
        decl.form = TypeForm::Record;
        structure(decl, nullptr, true, false);
    } else if (isWord("object")) {
        advance();
        decl.form = TypeForm::Object;
        if (isSymbol("("))
            skipBrackets();
        if (!isSymbol(";"))
            structure(decl, nullptr, false, false);
    } else if (isWord("class")) {
        advance();
        // "class;" is a forward declaration, and "class of T" a class reference.
        if (isSymbol(";")) {
            decl.form = TypeForm::ClassForward;
        } else if (isWord("of")) {
            advance();
            decl.form = TypeForm::ClassReference;
            decl.target = typeName();
        } else if (isWord("helper")) {
            helper(decl);
        } else {
            if (isWord("abstract") || isWord("sealed"))
                advance();
            decl.form = TypeForm::Class;
            decl.cls = std::make_unique<ClassDecl>();
            decl.cls->typeInfo = at.typeInfo;
            classBody(decl);
        }
    } else if (isWord("interface") || isWord("dispinterface")) {
        advance();
        // "interface;" is a forward declaration; "interface(IBase);" has no body either.
        if (isSymbol(";")) {
            decl.form = TypeForm::InterfaceForward;
            return;
        }
        decl.form = at.corbaInterfaces ? TypeForm::CorbaInterface : TypeForm::Interface;
        if (isSymbol("("))
            skipBrackets();
        if (isSymbol(";"))
            return;
        if (isSymbol("["))
            skipBrackets();
        structure(decl, nullptr, false, true);
    } else if (isSymbol("^")) {
        advance();
        typeName();
        decl.form = TypeForm::Pointer;
    } else if (isSymbol("(")) {
        enumeration(decl);
    } else if (isWord("set")) {
        advance();
        expectWord("of");
        // The element type is read into a throwaway declaration only to get past it; the same goes
        // for array elements.
        TypeDecl element;
        typeDefinition(element);
        decl.form = TypeForm::Set;
    } else if (isWord("array")) {
        advance();
        decl.form = TypeForm::DynamicArray;
        if (isSymbol("[")) {
            decl.form = TypeForm::StaticArray;
            skipBrackets();
        }
        expectWord("of");
        if (isWord("const")) {
            advance();
        } else {
            TypeDecl element;
            typeDefinition(element);
        }
    } else if (isWord("file")) {
        advance();
        decl.form = TypeForm::File;
        if (isWord("of")) {
            advance();
            typeName();
        }
    } else if (isWord("string")) {
        advance();
        if (isSymbol("[")) {
            skipBrackets();
            decl.form = TypeForm::ShortString;
        } else {
            decl.form = TypeForm::Alias;
            decl.target = refHere("string", at);
            if (isSymbol("("))
                skipBrackets();
        }
    } else if (isWord("procedure") || isWord("function") || isWord("reference")) {
        procedural(decl);
    } else if (isWord("specialize")) {
        typeName();
        decl.form = TypeForm::Specialization;
    } else if (isIdentifier() && !isReserved(cur().token) && !isSymbolAt(1, "(") &&
               !isSymbolAt(1, "..") &&
               !(isSymbolAt(1, ".") && peek(2).token.kind == TokenKind::Identifier &&
                 isSymbolAt(3, ".."))) {
        decl.target = typeName();
        decl.form = decl.target.name.starts_with("specialize ") ? TypeForm::Specialization
                                                                : TypeForm::Alias;
        if (isSymbol("(")) // a code page: AnsiString(CP_UTF8)
            skipBrackets();
        if (isSymbol("..")) { // an enumeration value of another unit: A.B..C
            advance();
            decl.form = TypeForm::Subrange;
            decl.low = {static_cast<std::uint32_t>(m_unit.exprTokens.size()), 1};
            m_unit.exprTokens.push_back({TokenKind::Identifier, last().token.text});
            decl.high = expression(true);
        }
    } else {
        decl.form = TypeForm::Subrange;
        const SourceToken start = cur();
        // Example: "AnsiString(CP_UTF8)" keeps "AnsiString", "(", "CP_UTF8", ")" as its low bound;
        // with 4 tokens, "(" second and no "..", it becomes an alias of AnsiString. "Ord(x)..5"
        // has ".." and stays a subrange.
        decl.low = expression(true);
        if (!isSymbol("..") && start.token.kind == TokenKind::Identifier && decl.low.count >= 3 &&
            m_unit.tokensOf(decl.low)[1].text == "(") {
            decl.form = TypeForm::Alias; // a code page: AnsiString(CP_UTF8)
            decl.target = refHere(start.token.text, start);
            return;
        }
        if (!isSymbol(".."))
            expected("\"..\"");
        advance();
        decl.high = expression(true);
    }
}

// "class helper", "record helper" and "type helper": read, never written.
void PascalParser::helper(TypeDecl &decl)
{
    // The body is read with no class, so its methods and properties are not recorded.
    expectWord("helper");
    decl.form = TypeForm::Helper;
    if (isSymbol("("))
        skipBrackets();
    expectWord("for");
    typeName();
    structure(decl, nullptr, false, false);
}

void PascalParser::enumeration(TypeDecl &decl)
{
    expectSymbol("(");
    decl.form = TypeForm::Enumeration;
    // The index given to declare here is the one this type takes when typeDeclaration pushes it at
    // top level.
    const std::uint32_t index = static_cast<std::uint32_t>(m_unit.types.size());
    std::int64_t ordinal = 0;
    for (;;) {
        const std::string_view name = identifier("enumeration value");
        if (isSymbol("=") || isSymbol(":=")) {
            advance();
            expression();
        }
        // Values of an anonymous or nested enumeration are not looked up.
        if (m_nestPrefix.empty())
            declare(name, SymbolKind::EnumValue, index, ordinal);
        // The ordinal counts positions, not values: in "(a, b = 5, c)", c gets ordinal 2 although
        // its value is 6.
        ++ordinal;
        if (!isSymbol(","))
            break;
        advance();
    }
    expectSymbol(")");
}

// Reads "procedure", "function" or "reference to" headers, then "of object" or "is nested", then
// calling conventions. The loop stops at a hint word so the caller's hints() reads it.
void PascalParser::procedural(TypeDecl &decl)
{
    if (isWord("reference")) {
        advance();
        expectWord("to");
    }
    const bool function = isWord("function");
    advance();
    if (isSymbol("("))
        skipBrackets();
    if (function) {
        expectSymbol(":");
        typeName();
    }
    decl.form = TypeForm::ProcedureVariable;
    if (isWord("of")) {
        advance();
        expectWord("object");
        decl.form = TypeForm::MethodVariable;
    } else if (isWord("is")) {
        advance();
        expectWord("nested");
    }
    // calling conventions before the semicolon
    while (hasWordFlag(words::Directive | words::UnitDirective) && !hasWordFlag(words::Hint))
        advance();
}

void PascalParser::classBody(TypeDecl &decl)
{
    ClassDecl &cls = *decl.cls;
    // The first name in the brackets is the ancestor and the rest are interfaces, read and
    // dropped. "class(TBar);" has no body and returns at once.
    if (isSymbol("(")) {
        advance();
        cls.hasAncestor = true;
        cls.ancestor = typeName();
        while (isSymbol(",")) { // interfaces
            advance();
            typeName();
        }
        expectSymbol(")");
        if (isSymbol(";"))
            return; // TFoo = class(TBar);
    }
    structure(decl, &cls, false, false);
}

// The members of a record, object, class or interface, up to its "end".
void PascalParser::structure(TypeDecl &decl, ClassDecl *cls, bool isRecord, bool isInterface)
{
    Depth depth(*this);
    // Members before any visibility word have Default visibility.
    Visibility visibility = Visibility::Default;
    // Without a class, properties are read into a throwaway.
    std::vector<PropertyDecl> *properties = cls ? &cls->properties : nullptr;
    for (;;) {
        const SourceToken &t = cur();
        if (t.token.kind == TokenKind::End)
            expected("\"end\"");
        if (isWord("end")) {
            advance();
            return;
        }
        if (isSymbol("[")) {
            skipBrackets();
            continue;
        }
        if (isWord("strict")) {
            advance();
            if (!isWord("private") && !isWord("protected"))
                expected("\"private\" or \"protected\"");
            visibility = isWord("private") ? Visibility::Private : Visibility::Protected;
            advance();
        } else if (isWord("private")) {
            advance();
            visibility = Visibility::Private;
        } else if (isWord("protected")) {
            advance();
            visibility = Visibility::Protected;
        } else if (isWord("public")) {
            advance();
            visibility = Visibility::Public;
        } else if (isWord("published") || isWord("automated")) {
            advance();
            visibility = Visibility::Published;
        } else if (isWord("case") && isRecord) {
            // The variant part runs to the record's end.
            advance();
            // Parens are counted so a variant's "(...)" is passed over as a whole. The record's
            // own "end" stops the loop and is consumed by the check at the top of the next
            // iteration.
            int parens = 0;
            while (parens > 0 || !isWord("end")) {
                if (cur().token.kind == TokenKind::End)
                    expected("\"end\"");
                if (isSymbol("("))
                    ++parens;
                else if (isSymbol(")"))
                    --parens;
                else if (isWord("record") || isWord("case")) {
                    // nested records end with their own "end"
                    if (isWord("record")) {
                        // A nested record is read through its own "end" by typeDefinition, so that
                        // "end" cannot stop the variant loop.
                        TypeDecl inner;
                        typeDefinition(inner);
                        continue;
                    }
                }
                advance();
            }
        } else if (isWord("type")) {
            typeSection(m_nestPrefix + std::string(decl.name)); // the owner of nested types
        } else if (isWord("const")) {
            advance();
            constSection(true);
        } else if (isWord("var") || isWord("threadvar")) {
            advance();
            varSection(true);
        } else if (isWord("class")) {
            if (isWordAt(1, "var") || isWordAt(1, "threadvar")) {
                advance();
                advance();
                varSection(true);
            } else if (isWordAt(1, "property")) {
                advance();
                property(properties, visibility, true);
            } else {
                // The "class" token is taken and handed over so the doc comment above it, not
                // above "procedure", is found.
                const SourceToken classWord = take();
                routine(true, visibility, cls, &classWord);
            }
        } else if (isWord("generic") &&
                   (isWordAt(1, "procedure") || isWordAt(1, "function") || isWordAt(1, "class"))) {
            // Only "generic" is taken; the next iteration reads the routine that follows.
            advance(); // a generic method: read as any other
        } else if (isWord("procedure") || isWord("function") || isWord("constructor") ||
                   isWord("destructor") || isWord("operator")) {
            routine(true, visibility, cls, nullptr);
        } else if (isWord("property")) {
            property(properties, visibility, false);
        } else if (t.token.kind == TokenKind::Identifier && !isReserved(t.token)) {
            fieldDeclaration();
        } else {
            expected("a field, method, property or \"end\"");
        }
    }
    (void)isInterface;
}

// Field names and types are read only to pass over them.
void PascalParser::fieldDeclaration()
{
    for (;;) {
        identifier("field name");
        if (!isSymbol(","))
            break;
        advance();
    }
    expectSymbol(":");
    TypeDecl type;
    typeDefinition(type);
    hints();
    if (isSymbol("=")) { // a typed constant in a var section of a unit
        advance();
        expression();
    }
    // The record's "end" is left for structure to take.
    if (isWord("end")) // the last field of a record may go without its semicolon
        return;
    expectSymbol(";");
    if (isWord("static") && isSymbolAt(1, ";")) { // class var FItems: ...; static;
        advance();
        advance();
    }
    // A procedural field may carry calling conventions after its ";"; a directive word followed by
    // ":" or "," is the next field's name, and a hint word is left alone.
    if ((type.form == TypeForm::ProcedureVariable || type.form == TypeForm::MethodVariable)) {
        while (hasWordFlag(words::Directive | words::UnitDirective) && !isSymbolAt(1, ":") &&
               !isSymbolAt(1, ",") && !hasWordFlag(words::Hint))
            skipToSemicolon();
    }
}

// Stops at any token that cannot start a declaration, and in a structure at a visibility word.
// Inside a structure each entry is read as a field.
void PascalParser::varSection(bool inStruct)
{
    while (isIdentifier() && !isReserved(cur().token) &&
           !(inStruct && hasWordFlag(words::Visibility))) {
        if (!inStruct) {
            // names of variables hide types of the same name in earlier units
            std::vector<std::string_view> names;
            names.push_back(identifier("variable name"));
            while (isSymbol(",")) {
                advance();
                names.push_back(identifier("variable name"));
            }
            for (const std::string_view name : names)
                declare(name, SymbolKind::Other, 0);
            expectSymbol(":");
            TypeDecl type;
            typeDefinition(type);
            hints();
            if (isWord("absolute") || isSymbol("=")) {
                advance();
                expression();
            }
            hints();
            expectSymbol(";");
            // Each of these runs to its own ";", as in "external 'lib' name 'x';".
            while (isWord("cvar") || isWord("external") || isWord("public") || isWord("export"))
                skipToSemicolon();
        } else {
            fieldDeclaration();
        }
    }
}

void PascalParser::constSection(bool inStruct)
{
    while (isIdentifier() && !isReserved(cur().token) &&
           !(inStruct && hasWordFlag(words::Visibility))) {
        // Only untyped constants keep their value; a typed constant is stored with an empty value.
        // Constants inside structures are read but not stored.
        ConstDecl c;
        c.name = identifier("constant name");
        c.seq = m_seq;
        if (isSymbol(":")) {
            advance();
            TypeDecl type;
            typeDefinition(type);
            expectSymbol("=");
            expression();
        } else {
            expectSymbol("=");
            c.value = expression(true);
        }
        hints();
        expectSymbol(";");
        if (!inStruct) {
            m_unit.consts.push_back(std::move(c));
            // The name comes from the stored element, the same view the symbol keeps.
            declare(m_unit.consts.back().name, SymbolKind::Constant,
                    static_cast<std::uint32_t>(m_unit.consts.size() - 1));
        }
    }
}

void PascalParser::routine(bool inStruct, Visibility visibility, ClassDecl *cls,
                           const SourceToken *classWord)
{
    // The doc comment is looked for above "class" when given, otherwise above the routine keyword.
    const SourceToken keyword = classWord ? *classWord : cur();
    const std::uint8_t word = take().token.word;
    const bool isProcedure = word == WordId("procedure").number;
    const bool isFunction = word == WordId("function").number;
    // The header text starts at the name, after the keyword.
    const SourceToken first = cur();
    std::string_view name;
    // An operator's symbol or name is skipped and the routine gets an empty name.
    if (word == WordId("operator").number) {
        advance(); // the operator's symbol or name
    } else {
        name = identifier("routine name");
        while (isSymbol(".")) {
            advance();
            identifier("routine name");
        }
        if (isSymbol("<"))
            skipAngles();
    }
    // The rest of the header runs to its semicolon.
    skipBeforeSemicolon();
    // Copied, as headerText needs it after more tokens are read.
    const SourceToken semicolon = take();
    if (!inStruct)
        declare(name, SymbolKind::Other, 0);
    const std::string doc = m_methods ? docAbove(keyword) : std::string();
    directives(inStruct);
    // Only procedures and functions of a class are recorded, and only with Default, Public or
    // Published visibility when methods are kept. Example: "function Count: Integer;" gives header
    // "function Count: Integer;".
    if (m_methods && cls && (isProcedure || isFunction) && visibility != Visibility::Private &&
        visibility != Visibility::Protected) {
        MethodDecl method;
        method.visibility = visibility;
        method.header = (isProcedure ? "procedure " : "function ") + headerText(first, semicolon);
        // last() is the final ";" of the directives, so "//<" after "virtual; abstract;" is found.
        method.doc = doc.empty() ? docAfter(last()) : doc;
        cls->methods.push_back(std::move(method));
    }
}

// Passes calling conventions and other directives, each up to its ";", and bracketed directives.
void PascalParser::directives(bool inStruct)
{
    for (;;) {
        if (isSymbol("[")) { // old-style directives in brackets
            skipBrackets();
            if (isSymbol(";"))
                advance();
            continue;
        }
        // An escaped identifier, such as "&override", is a name, never a directive.
        if (!isIdentifier() || cur().token.escaped)
            return;
        // Inside a structure, "public" starts a visibility section rather than being a unit
        // directive.
        const bool directive =
            hasWordFlag(words::Directive) ||
            (hasWordFlag(words::UnitDirective) && !(inStruct && isWord("public")));
        // A directive word followed by ":", "," or "=" is the name of the next field or constant.
        if (!directive || isSymbolAt(1, ":") || isSymbolAt(1, ",") || isSymbolAt(1, "="))
            return;
        skipToSemicolon();
    }
}

void PascalParser::property(std::vector<PropertyDecl> *into, Visibility visibility,
                            bool isClassProperty)
{
    // For a class property the "class" token is already taken, so last() is it and the doc comment
    // is looked for above it.
    const SourceToken keyword = isClassProperty ? last() : cur();
    expectWord("property");
    // Made in its place in the list: a class may have hundreds.
    PropertyDecl unlisted;
    PropertyDecl &prop = into ? into->emplace_back() : unlisted;
    prop.place = cur().token.place;
    prop.name = identifier("property name");
    prop.visibility = visibility;
    prop.classProperty = isClassProperty;
    if (m_comments)
        prop.doc = keepDoc(docAbove(keyword));
    if (isSymbol("[")) {
        prop.array = true;
        skipBrackets();
    }
    if (isSymbol(":")) {
        advance();
        prop.typed = true;
        prop.type = typeName();
    }
    // Index, read, write, stored and default parts are passed over up to the ";".
    skipBeforeSemicolon(true);
    const SourceToken semicolon = take();
    // Read before "default;" is taken, so a "//<" comment must be on the line of the property's
    // first ";".
    const std::string after = m_comments ? docAfter(semicolon) : std::string();
    // "default;" after the ";" marks the default array property.
    if (isWord("default") && isSymbolAt(1, ";")) {
        advance();
        advance();
    }
    while (hasWordFlag(words::Hint) && !isSymbolAt(1, ":"))
        skipToSemicolon();
    // A comment above the property wins over one after it.
    if (prop.doc.empty())
        prop.doc = keepDoc(after);
}

} // namespace pascal
