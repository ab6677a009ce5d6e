#pragma once

#include "pascal/PascalLexer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pascal {

enum class Mode : std::uint8_t { Fpc, ObjFpc, Delphi, Tp };

// A type as a declaration names it, with what its meaning depends on.
// Names are views of the run's files, or of the text their unit keeps
// (UnitDecl::keepText): tens of thousands are read.
struct TypeRef {
    std::string_view name; // as written; unit-qualified names keep their dots
    Place place;
    std::uint32_t seq = 0;    // declarations of the unit before this one are in scope
    bool hugeStrings = false; // {$H+} where it was written: "string" is AnsiString
};

enum class Visibility : std::uint8_t { Default, Private, Protected, Public, Published };

struct PropertyDecl {
    std::string_view name;
    Place place;
    bool typed = false; // false for a redeclaration: "property Caption;"
    bool array = false; // has [index] parameters
    bool classProperty = false;
    Visibility visibility = Visibility::Default;
    TypeRef type;
    std::string_view doc; // kept by its unit
};

struct MethodDecl {
    std::string header; // "procedure Toggle;", on one line, without directives
    Visibility visibility = Visibility::Default;
    std::string doc;
};

struct ClassDecl {
    bool hasAncestor = false;
    TypeRef ancestor;
    bool typeInfo = false; // declared in the {$M+} state
    std::vector<PropertyDecl> properties;
    std::vector<MethodDecl> methods;
};

enum class TypeForm : std::uint8_t {
    Alias,    // A = B
    Distinct, // A = type B
    Enumeration,
    Subrange,
    Set,
    Record,
    Object,
    Class,
    ClassForward,
    ClassReference,
    Interface,
    CorbaInterface,
    InterfaceForward,
    ProcedureVariable,
    MethodVariable,
    StaticArray,
    DynamicArray,
    ShortString,
    Pointer,
    File,
    Helper,
    Generic,
    Specialization,
};

// A token of a constant expression; its text stays in the run's file table.
struct ExprToken {
    TokenKind kind;
    std::string_view text;
};

// The tokens of one expression among those a unit keeps (UnitDecl::tokensOf):
// thousands of constants keep theirs in one piece.
struct ExprSpan {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    bool empty() const { return count == 0; }
};

struct TypeDecl {
    std::string_view name;
    Place place;
    std::uint32_t seq = 0;
    TypeForm form = TypeForm::Alias;
    TypeRef target; // of Alias, Distinct, ClassReference
    ExprSpan low;   // of Subrange
    ExprSpan high;  // of Subrange
    std::unique_ptr<ClassDecl> cls;
    std::string_view doc; // kept by its unit
};

struct ConstDecl {
    std::string_view name;
    std::uint32_t seq = 0;
    ExprSpan value; // untyped constants only
};

struct UsedUnit {
    std::string name;
    Place place;
};

enum class SymbolKind : std::uint8_t { Type, Constant, EnumValue, Other };

// Ordered for the smallest size: units declare tens of thousands.
struct Symbol {
    static constexpr std::uint32_t NoSymbol = 0xFFFFFFFF;
    std::int64_t ordinal = 0; // of an EnumValue
    std::uint32_t index = 0;  // into types or consts; of an EnumValue, its enumeration type
    std::uint32_t seq = 0;
    std::uint32_t previous = NoSymbol; // the declaration of the same name before it
    SymbolKind kind = SymbolKind::Other;
};

// The interface part of one unit, as far as it was read.
struct UnitDecl {
    UnitDecl() = default;
    // Moved only: the names of its declarations may be views of its texts.
    UnitDecl(UnitDecl &&) = default;
    UnitDecl &operator=(UnitDecl &&) = default;
    UnitDecl(const UnitDecl &) = delete;
    UnitDecl &operator=(const UnitDecl &) = delete;

    std::string name; // as written after "unit"
    Place place;
    std::uint32_t file = 0;
    Mode mode = Mode::Fpc;
    std::vector<UsedUnit> uses;
    // Units used are in scope once their uses clause ends, not within it.
    std::size_t usesInScope = 0;
    std::vector<TypeDecl> types;
    std::vector<ConstDecl> consts;
    std::vector<ExprToken> exprTokens; // of the spans of types and consts
    std::uint32_t nextSeq = 1;
    bool complete = false; // read to its implementation part without an error

    // The latest declaration of the name (upper case) before beforeSeq.
    const Symbol *find(std::string_view upper, std::uint32_t beforeSeq) const
    {
        return find(upper, hashOf(upper), beforeSeq);
    }
    // The same with the name's hashOf, for a name looked for in many units.
    const Symbol *find(std::string_view upper, std::uint32_t hash, std::uint32_t beforeSeq) const;
    static std::uint32_t hashOf(std::string_view upper);
    // The latest declaration of the name (upper case) among the first count
    // the unit declared: what it declared when it had no more.
    const Symbol *findInFirst(std::string_view upper, std::size_t count) const;
    std::size_t declarations() const { return m_symbols.size(); }
    // Text made while reading (a name with its unit's, "specialize " before a
    // name), kept as long as the unit.
    std::string_view keepText(std::string text) { return m_texts.emplace_back(std::move(text)); }
    std::span<const ExprToken> tokensOf(ExprSpan span) const
    {
        return std::span<const ExprToken>(exprTokens).subspan(span.first, span.count);
    }
    // Every declaration of the name (upper case), the latest first.
    std::vector<const Symbol *> all(std::string_view upper) const;
    void declare(std::string_view name, Symbol symbol);

private:
    // A unit declares thousands of names: their upper case is kept in one
    // text, and an open-addressed table of the latest declaration of each
    // leads to it; the ones before it are chained through Symbol::previous.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t symbol = Symbol::NoSymbol;
    };
    struct NameSpan {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::uint32_t slotOf(std::string_view upper, std::uint32_t hash) const;
    std::string_view nameOf(std::uint32_t symbol) const;
    void grow();

    std::deque<std::string> m_texts; // each stays where it was put
    std::string m_names;
    std::vector<NameSpan> m_nameOf; // parallel to m_symbols
    std::vector<Slot> m_slots;      // a power of two, at most half used
    std::size_t m_used = 0;
    std::vector<Symbol> m_symbols;
};

} // namespace pascal
