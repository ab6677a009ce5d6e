#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace pascal {

// The words the reader gives a meaning to. The lexer marks every identifier
// with its word's number (0 for any other name), so the parser, which asks
// about words at almost every token, compares small numbers, not texts.
namespace words {

enum Flag : std::uint8_t {
    Reserved = 1,       // never a name
    Hint = 2,           // deprecated, platform ...
    Directive = 4,      // of a routine, wherever it is declared
    UnitDirective = 8,  // of a routine outside a class or record only
    Visibility = 16,    // private, protected ...
    ExpressionWord = 32 // a reserved word an expression may hold
};

struct Entry {
    std::string_view text; // lower case
    std::uint8_t flags;
};

constexpr std::uint8_t R = Reserved, E = Reserved | ExpressionWord, H = Hint, D = Directive,
                       U = UnitDirective, V = Visibility;

inline constexpr Entry Table[] = {{"", 0}, // number 0: not a word of the table
                                           // reserved words
                                  {"and", E},
                                  {"array", R},
                                  {"as", E},
                                  {"asm", R},
                                  {"begin", R},
                                  {"case", R},
                                  {"class", R},
                                  {"const", R},
                                  {"constructor", R},
                                  {"destructor", R},
                                  {"dispinterface", R},
                                  {"div", E},
                                  {"do", R},
                                  {"downto", R},
                                  {"else", R},
                                  {"end", R},
                                  {"except", R},
                                  {"exports", R},
                                  {"file", R},
                                  {"finalization", R},
                                  {"finally", R},
                                  {"for", R},
                                  {"function", R},
                                  {"goto", R},
                                  {"if", R},
                                  {"implementation", R},
                                  {"in", E},
                                  {"inherited", R},
                                  {"initialization", R},
                                  {"inline", R | D},
                                  {"interface", R},
                                  {"is", E},
                                  {"label", R},
                                  {"library", R | H | D},
                                  {"mod", E},
                                  {"nil", E},
                                  {"not", E},
                                  {"object", R},
                                  {"of", R},
                                  {"operator", R},
                                  {"or", E},
                                  {"packed", R},
                                  {"procedure", R},
                                  {"program", R},
                                  {"property", R},
                                  {"raise", R},
                                  {"record", R},
                                  {"repeat", R},
                                  {"resourcestring", R},
                                  {"set", R},
                                  {"shl", E},
                                  {"shr", E},
                                  {"string", R},
                                  {"then", R},
                                  {"threadvar", R},
                                  {"to", R},
                                  {"try", R},
                                  {"type", R},
                                  {"unit", R},
                                  {"until", R},
                                  {"uses", R},
                                  {"var", R},
                                  {"while", R},
                                  {"with", R},
                                  {"xor", E},
                                  {"bitpacked", R},
                                  {"generic", R},
                                  // hints
                                  {"deprecated", H | D},
                                  {"platform", H | D},
                                  {"experimental", H | D},
                                  {"unimplemented", H | D},
                                  // routine directives
                                  {"abstract", D},
                                  {"alias", D},
                                  {"assembler", D},
                                  {"cdecl", D},
                                  {"compilerproc", D},
                                  {"cppdecl", D},
                                  {"cvar", D},
                                  {"dispid", D},
                                  {"dynamic", D},
                                  {"enumerator", D},
                                  {"export", D},
                                  {"external", D},
                                  {"far", D},
                                  {"far16", D},
                                  {"final", D},
                                  {"forward", D},
                                  {"hardfloat", D},
                                  {"internconst", D},
                                  {"internproc", D},
                                  {"interrupt", D},
                                  {"iocheck", D},
                                  {"local", D},
                                  {"message", D},
                                  {"ms_abi_default", D},
                                  {"ms_abi_cdecl", D},
                                  {"mwpascal", D},
                                  {"near", D},
                                  {"noreturn", D},
                                  {"nostackframe", D},
                                  {"oldfpccall", D},
                                  {"overload", D},
                                  {"override", D},
                                  {"pascal", D},
                                  {"register", D},
                                  {"reintroduce", D},
                                  {"safecall", D},
                                  {"saveregisters", D},
                                  {"softfloat", D},
                                  {"static", D},
                                  {"stdcall", D},
                                  {"syscall", D},
                                  {"sysv_abi_cdecl", D},
                                  {"sysv_abi_default", D},
                                  {"varargs", D},
                                  // directives that, inside a class, are names or visibility
                                  {"vectorcall", U},
                                  {"winapi", U},
                                  {"public", U | V},
                                  {"weakexternal", U},
                                  {"virtual", U},
                                  {"rtlproc", U},
                                  // visibility
                                  {"private", V},
                                  {"protected", V},
                                  {"published", V},
                                  {"strict", V},
                                  {"automated", V},
                                  // words with a meaning in their place only
                                  {"absolute", 0},
                                  {"default", 0},
                                  {"helper", 0},
                                  {"nested", 0},
                                  {"read", 0},
                                  {"reference", 0},
                                  {"sealed", 0},
                                  {"specialize", 0},
                                  {"write", 0}};

inline constexpr std::size_t Count = sizeof(Table) / sizeof(Table[0]);
static_assert(Count < 256, "a word's number is one byte");

// Identifier bytes in one case: letters, digits and '_' stay distinct.
constexpr unsigned char folded(char c)
{
    return static_cast<unsigned char>(c) | 0x20;
}

constexpr bool sameFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i]))
            return false;
    return true;
}

// The number of a word of the table, found while compiling.
consteval std::uint8_t numberOf(std::string_view word)
{
    for (std::size_t i = 1; i < Count; ++i)
        if (sameFolded(Table[i].text, word))
            return static_cast<std::uint8_t>(i);
    throw std::logic_error("not a word of the table");
}

} // namespace words

// A word of the table, named by its text where the parser asks about it:
// isWord("implementation") compares numbers.
struct WordId {
    std::uint8_t number;
    consteval WordId(const char *text) : number(words::numberOf(text)) {}
    std::string_view text() const { return words::Table[number].text; }
};

// The number of the identifier's word, 0 for any other name.
std::uint8_t wordNumber(std::string_view identifier);
// The same, for an identifier in a text that has readable bytes from its
// first one on: sixteen of them are compared at once where there are.
std::uint8_t wordNumber(std::string_view identifier, std::size_t readable);

// Whether the word has any of the flags.
inline bool hasFlag(std::uint8_t word, unsigned flags)
{
    return (words::Table[word].flags & flags) != 0;
}

// A reserved word that no expression holds: a declaration missing its
// semicolon ends there.
inline bool endsDeclaration(std::uint8_t word)
{
    return hasFlag(word, words::Reserved) && !hasFlag(word, words::ExpressionWord);
}

} // namespace pascal
