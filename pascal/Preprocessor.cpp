/*
 * Runs conditional compilation over a unit's source. A Preprocessor keeps a stack of frames, one
 * for each open file or macro text, and hands the parser one SourceToken at a time from the
 * innermost frame. Directives act as they are met: conditions push and pop entries that decide
 * whether text is read or skipped, {$IF} expressions go through ConditionExpression, and defines,
 * modes, switches and include files change what later tokens see. DefineTable decides whether a
 * name is defined by layering the unit's own defines and undefines over the run's defines and,
 * after systemLoaded, over System's names. Each token carries the switch states and the range of
 * kept notes that were current when it was read.
 */
#include "pascal/Preprocessor.h"

#include "platform/FastPaths.h"
#include "platform/InOutError.h"

#include <charconv>
#include <optional>

namespace pascal {

// Built once by the lambda on the first call and shared after that. Names in the first list map to
// an empty value and the pairs in the second list map to their text. emplace keeps the first entry
// if a name appears twice.
const Defines &compilerDefines()
{
    // Read from "fpc -va" compiling an empty unit (Free Pascal 3.2.2+dfsg-20,
    // x86-64 Linux, Debian's /etc/fpc.cfg); see tests/pascal/probe/README.
    static const Defines defines = [] {
        Defines d;
        for (const char *name : {"LINUX",
                                 "UNIX",
                                 "HASUNIX",
                                 "FPC_HAS_WINLIKERESOURCES",
                                 "CONSOLE",
                                 "FPC",
                                 "VER3",
                                 "VER3_2",
                                 "VER3_2_2",
                                 "FPC_HAS_OPERATOR_ENUMERATOR",
                                 "FPC_HAS_CONSTREF",
                                 "FPC_STATICRIPFIXED",
                                 "FPC_VARIANTCOPY_FIXED",
                                 "FPC_DYNARRAYCOPY_FIXED",
                                 "FPC_HAS_MEMBAR",
                                 "FPC_SETBASE_USED",
                                 "FPC_HAS_FEATURE_SUPPORT",
                                 "CPUATHLON64",
                                 "FPUSSE64",
                                 "FPC_ABI_DEFAULT",
                                 "CPUX86_64",
                                 "CPUAMD64",
                                 "CPU64",
                                 "CPUX64",
                                 "CPUINT64",
                                 "FPC_HAS_INTERNAL_ABS_LONG",
                                 "FPC_HAS_INTERNAL_ABS_INT64",
                                 "FPC_HAS_UNICODESTRING",
                                 "FPC_RTTI_PACKSET1",
                                 "FPC_HAS_CPSTRING",
                                 "FPC_HAS_RIP_RELATIVE",
                                 "FPC_HAS_CEXTENDED",
                                 "FPC_HAS_RESSTRINITS",
                                 "FPC_HAS_INTERNAL_ROX",
                                 "FPC_HAS_INTERNAL_SAR",
                                 "INTERNAL_BACKTRACE",
                                 "STR_CONCAT_PROCS",
                                 "REGCALL",
                                 "ENDIAN_LITTLE",
                                 "FPC_LITTLE_ENDIAN",
                                 "CPUX86_HAS_CMOV",
                                 "CPUX86_HAS_SSEUNIT",
                                 "CPUX86_HAS_SSE2",
                                 "FPC_HAS_TYPE_SINGLE",
                                 "FPC_HAS_TYPE_DOUBLE",
                                 "FPC_HAS_TYPE_EXTENDED",
                                 "FPC_HAS_INTERNAL_BSF",
                                 "FPC_HAS_INTERNAL_BSR",
                                 "FPC_LINK_STATIC",
                                 "FPC_HAS_INDIRECT_ENTRY_INFORMATION",
                                 "FPC_WIDESTRING_EQUAL_UNICODESTRING"})
            d.emplace(name, "");
        // These valued defines pass through numberOf in {$IF}, so FPC_FULLVERSION compares as a
        // number rather than as text.
        for (const auto &[name, value] : {std::pair<const char *, const char *>{"FPC_VERSION", "3"},
                                          {"FPC_RELEASE", "2"},
                                          {"FPC_PATCH", "2"},
                                          {"FPC_FULLVERSION", "30202"},
                                          {"FPC_STACKALIGNMENT", "16"}})
            d.emplace(name, value);
        return d;
    }();
    return defines;
}

// These names have no value. systemDefineTable turns them into a lookup map, and
// DefineTable::systemLoaded walks them to drop earlier undefines.
const std::vector<std::string> &systemDefines()
{
    // Defined by System's interface, after the word "interface" of the unit.
    static const std::vector<std::string> names = {
        "FPC_HAS_FEATURE_HEAP",        "FPC_HAS_FEATURE_INITFINAL",
        "FPC_HAS_FEATURE_RTTI",        "FPC_HAS_FEATURE_CLASSES",
        "FPC_HAS_FEATURE_EXCEPTIONS",  "FPC_HAS_FEATURE_EXITCODE",
        "FPC_HAS_FEATURE_ANSISTRINGS", "FPC_HAS_FEATURE_WIDESTRINGS",
        "FPC_HAS_FEATURE_TEXTIO",      "FPC_HAS_FEATURE_CONSOLEIO",
        "FPC_HAS_FEATURE_FILEIO",      "FPC_HAS_FEATURE_RANDOM",
        "FPC_HAS_FEATURE_VARIANTS",    "FPC_HAS_FEATURE_OBJECTS",
        "FPC_HAS_FEATURE_DYNARRAYS",   "FPC_HAS_FEATURE_THREADING",
        "FPC_HAS_FEATURE_COMMANDARGS", "FPC_HAS_FEATURE_PROCESSES",
        "FPC_HAS_FEATURE_STACKCHECK",  "FPC_HAS_FEATURE_DYNLIBS",
        "FPC_HAS_FEATURE_SOFTFPU",     "FPC_HAS_FEATURE_OBJECTIVEC1",
        "FPC_HAS_FEATURE_RESOURCES",   "FPC_HAS_FEATURE_UNICODESTRINGS"};
    return names;
}

namespace {

// The names of systemDefines as a map with empty values, built once, so find and undefine can look
// names up without rebuilding it.
const Defines &systemDefineTable()
{
    static const Defines table = [] {
        Defines d;
        for (const std::string &name : systemDefines())
            d.emplace(name, "");
        return d;
    }();
    return table;
}

} // namespace

// Marks the value bit of each run define whose value is not empty, so mayHaveValue answers true
// for it.
DefineTable::DefineTable(const Defines &run) : m_run(run)
{
    for (const auto &[name, value] : run)
        noteValue(name, value);
}

// Hashes a name to one of 256 bits from its length and its first character, folded with | 0x20 so
// that letters of either case agree. Example: "FPC_VERSION" gives 102 ('f') * 31 + 11 = 3173, and
// 3173 & 255 = 101. Different names can share a bit.
std::size_t DefineTable::valueBit(std::string_view name)
{
    const unsigned first = name.empty() ? 0 : (static_cast<unsigned char>(name[0]) | 0x20);
    return (first * 31 + name.size()) & 255;
}

void DefineTable::noteValue(std::string_view name, const std::string &value)
{
    // Only non-empty values set a bit, and nothing clears one. A clear bit therefore proves that
    // no name hashing to it has been given a value here, while a set bit may be a false alarm.
    if (!value.empty())
        m_valued.set(valueBit(name));
}

// A cheap filter before find. False proves that the name has no value from the run or from define;
// true only means find must be asked.
bool DefineTable::mayHaveValue(std::string_view name) const
{
    return m_valued.test(valueBit(name));
}

// Looks a name up in this order: the unit's own defines win, a recorded undefine then hides the
// run and System entries, then come the run defines, then System's names once loaded. Callers pass
// the upper-case form and lookups are exact. Returns a pointer to the stored value, or null when
// the name is not defined.
const std::string *DefineTable::find(const std::string &upper) const
{
    if (auto own = m_own.find(upper); own != m_own.end())
        return &own->second;
    // The emptiness test skips a hash lookup in the common case where nothing has been undefined.
    if (!m_undefined.empty() && m_undefined.count(upper))
        return nullptr;
    if (auto run = m_run.find(upper); run != m_run.end())
        return &run->second;
    if (m_system) {
        const Defines &system = systemDefineTable();
        if (auto found = system.find(upper); found != system.end())
            return &found->second;
    }
    return nullptr;
}

void DefineTable::define(const std::string &upper, std::string value)
{
    // A define ends any earlier undefine of the same name, so find reaches the own entry. A later
    // value replaces an earlier one.
    m_undefined.erase(upper);
    noteValue(upper, value);
    m_own[upper] = std::move(value);
}

// Removes the own entry. An undefine is recorded only when the run, or an already loaded System,
// would still supply the name; names that neither supplies need no record.
void DefineTable::undefine(const std::string &upper)
{
    m_own.erase(upper);
    if (m_run.count(upper) || (m_system && systemDefineTable().count(upper)))
        m_undefined.insert(upper);
}

// System defines its symbols where they are not defined yet.
void DefineTable::systemLoaded()
{
    // From here on, find also consults System's names, and any undefine of one of them made
    // earlier in the unit is dropped so that System's definition shows.
    m_system = true;
    if (!m_undefined.empty())
        for (const std::string &name : systemDefines())
            if (!m_own.count(name))
                m_undefined.erase(name);
}

namespace {

// Strips every byte up to and including space from both ends, so tabs, line breaks and other
// control bytes go too. A text that is all blanks becomes empty.
std::string_view trim(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// Only ASCII letters, digits and underscore count; any byte outside ASCII ends a name.
bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The longest run of name characters at the start. It is empty when the text starts with anything
// else, such as the '+' of {$MACRO +}.
std::string_view leadingName(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && isNameChar(text[n]))
        ++n;
    return text.substr(0, n);
}

// Gives 0 to 25 for a letter of either case. Other characters give numbers outside that range,
// which callers exclude or check before indexing m_switches.
constexpr int letterIndex(char c)
{
    return (c >= 'a' && c <= 'z') ? c - 'a' : c - 'A';
}

// A value of a {$IF} expression: a number or a text.
struct Value {
    // True when text holds the value; number is then 0. Operators that compute numbers clear it.
    bool isText = false;
    std::int64_t number = 0;
    std::string text;
};

// Reads a Pascal number: a leading $ means hexadecimal, % binary and & octal, and otherwise it is
// decimal. For example "$FF" gives 255 and "%101" gives 5. Values above the signed maximum wrap to
// negative on the final cast.
std::optional<std::int64_t> numberOf(std::string_view text)
{
    int base = 10;
    if (!text.empty() && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (!text.empty() && text[0] == '%') {
        base = 2;
        text.remove_prefix(1);
    } else if (!text.empty() && text[0] == '&') {
        base = 8;
        text.remove_prefix(1);
    }
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Fails on an empty text, on a bare prefix, on a trailing non-digit as in "12a", and on
    // anything beyond 64 unsigned bits. from_chars takes no sign here, so "-1" fails too.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return static_cast<std::int64_t>(value);
}

// The expression of {$IF} and {$ELSEIF}, as the compiler evaluates it.
class ConditionExpression {
public:
    // The lexer reads the expression text as source of the directive's file. The first token is
    // fetched at once, so every parse method starts on its current token. declared is held by
    // reference and must outlive this object.
    ConditionExpression(std::string_view text, Place place, const DefineTable &defines,
                        const std::function<bool(std::string_view)> &declared)
        : m_lexer(text, place.file), m_place(place), m_defines(defines), m_declared(declared)
    {
        advance();
    }

    // Parses the whole text as one expression. Anything left over is an error, such as the second
    // relation in "A = B = C". A number counts as true when it is not zero, and a text when it is
    // not empty.
    bool evaluate()
    {
        const Value value = expression();
        if (m_token.kind != TokenKind::End)
            fail("end of the expression expected, found " + std::string(m_token.text));
        return truth(value);
    }

private:
    // Every error carries the directive's place, not a position inside the expression.
    [[noreturn]] void fail(const std::string &message) const
    {
        throw SyntaxError(m_place, "in {$IF}: " + message);
    }

    // Comments inside the expression are stepped over, so no parse method sees them.
    void advance()
    {
        do
            m_lexer.next(m_token);
        while (m_token.kind == TokenKind::Comment);
    }

    // Keywords such as or and div arrive as identifiers and match without regard to case.
    bool isWord(std::string_view word) const
    {
        return m_token.kind == TokenKind::Identifier && sameName(m_token.text, word);
    }
    bool isSymbol(std::string_view symbol) const
    {
        return m_token.kind == TokenKind::Symbol && m_token.text == symbol;
    }

    static bool truth(const Value &v) { return v.isText ? !v.text.empty() : v.number != 0; }
    // Logical and relational results are the numbers 1 and 0.
    static Value boolean(bool b) { return Value{false, b ? 1 : 0, {}}; }

    // Lowest precedence: a simple expression, then at most one relation, which turns the result
    // into 1 or 0. The depth counter rises on each expression entered, including each
    // parenthesised one, so more than 256 nested levels fail.
    Value expression()
    {
        if (++m_depth > 256)
            fail("nesting deeper than 256");
        Value left = simple();
        static constexpr std::string_view relations[] = {"=", "<>", "<", ">", "<=", ">="};
        // Tokens compare whole, so "<=" matches only its own entry and the order of this list does
        // not matter.
        for (std::string_view op : relations)
            if (isSymbol(op)) {
                advance();
                const Value right = simple();
                left = boolean(compare(left, right, op));
                break;
            }
        --m_depth;
        return left;
    }

    // If either side is text, both compare as strings, with a number in its decimal form. So 10
    // against '9' compares "10" with "9" and counts as smaller. Two numbers compare as signed
    // integers.
    static bool compare(const Value &a, const Value &b, std::string_view op)
    {
        int order;
        if (a.isText || b.isText) {
            const std::string x = a.isText ? a.text : std::to_string(a.number);
            const std::string y = b.isText ? b.text : std::to_string(b.number);
            order = x < y ? -1 : (x == y ? 0 : 1);
        } else {
            order = a.number < b.number ? -1 : (a.number == b.number ? 0 : 1);
        }
        if (op == "=")
            return order == 0;
        if (op == "<>")
            return order != 0;
        if (op == "<")
            return order < 0;
        if (op == ">")
            return order > 0;
        if (op == "<=")
            return order <= 0;
        return order >= 0;
    }

    // Middle level, read left to right. or and xor give 1 or 0 by truth. + and - use only the
    // number fields, so a text operand counts as its number 0 and the result is a number: 'a' + 2
    // gives 2.
    Value simple()
    {
        Value left = term();
        for (;;) {
            if (isWord("or")) {
                advance();
                const Value right = term();
                left = boolean(truth(left) || truth(right));
            } else if (isWord("xor")) {
                advance();
                const Value right = term();
                left = boolean(truth(left) != truth(right));
            } else if (isSymbol("+") || isSymbol("-")) {
                const bool plus = isSymbol("+");
                advance();
                const Value right = term();
                left.number = plus ? left.number + right.number : left.number - right.number;
                left.isText = false;
            } else {
                return left;
            }
        }
    }

    // Highest binary level, read left to right. and gives 1 or 0 by truth; the arithmetic
    // operators use the number fields only.
    Value term()
    {
        Value left = factor();
        for (;;) {
            if (isWord("and")) {
                advance();
                const Value right = factor();
                left = boolean(truth(left) && truth(right));
            } else if (isSymbol("*") || isWord("div") || isWord("mod") || isWord("shl") ||
                       isWord("shr")) {
                const std::string op = upperName(m_token.text);
                advance();
                const Value right = factor();
                // Division or modulo by 0 gives 0 instead of trapping. Division by -1 is done as
                // negation, and modulo by -1 gives 0. Shift counts keep only their low six bits,
                // so shl 65 acts as shl 1. shr shifts in zeros, so a negative number turns
                // positive.
                std::int64_t a = left.number, b = right.number;
                // Multiplying as unsigned values makes an overflow wrap around instead of being
                // undefined behaviour.
                if (op == "*")
                    a = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) *
                                                  static_cast<std::uint64_t>(b));
                else if (op == "DIV")
                    a = (b == 0 || (b == -1)) ? (b == 0 ? 0 : -a) : a / b;
                else if (op == "MOD")
                    a = (b == 0 || b == -1) ? 0 : a % b;
                else if (op == "SHL")
                    a = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << (b & 63));
                else
                    a = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) >> (b & 63));
                left = Value{false, a, {}};
            } else {
                return left;
            }
        }
    }

    // Reads "(name)" after defined, undefined or declared. Dotted parts are joined with their case
    // kept, so "(System.Integer)" gives "System.Integer", and "()" gives an empty name. The token
    // after the closing parenthesis is left current.
    std::string nameArgument()
    {
        advance();
        if (!isSymbol("("))
            fail("( expected, found " + std::string(m_token.text));
        advance();
        std::string name;
        while (m_token.kind == TokenKind::Identifier) {
            name += m_token.text;
            advance();
            if (!isSymbol("."))
                break;
            name += '.';
            advance();
        }
        if (!isSymbol(")"))
            fail(") expected, found " + std::string(m_token.text));
        advance();
        return name;
    }

    Value factor()
    {
        if (m_token.kind == TokenKind::End)
            fail("an operand expected, found the end of the expression");
        if (isWord("not")) {
            advance();
            return boolean(!truth(factor()));
        }
        if (isSymbol("-")) {
            advance();
            // Unary minus negates only the number field; a text operand keeps its text and stays
            // text.
            Value v = factor();
            v.number = -v.number;
            return v;
        }
        if (isSymbol("(")) {
            advance();
            Value v = expression();
            if (!isSymbol(")"))
                fail(") expected, found " + std::string(m_token.text));
            advance();
            return v;
        }
        // Names are upper-cased to match DefineTable's keys.
        if (isWord("defined"))
            return boolean(m_defines.defined(upperName(nameArgument())));
        if (isWord("undefined"))
            return boolean(!m_defines.defined(upperName(nameArgument())));
        if (isWord("declared")) {
            const std::string name = nameArgument();
            try {
                // With no callback, every declared() is false. A callback that cannot answer yet
                // throws CannotTell, which is reported as an {$IF} syntax error.
                return boolean(m_declared && m_declared(name));
            } catch (const Preprocessor::CannotTell &e) {
                fail(e.message);
            }
        }
        if (m_token.kind == TokenKind::Number) {
            // A number token that numberOf rejects counts as 0.
            const auto n = numberOf(m_token.text);
            advance();
            return Value{false, n.value_or(0), {}};
        }
        if (m_token.kind == TokenKind::String) {
            std::string text(m_token.text);
            // Only the outer quotes are removed; a doubled quote inside stays doubled.
            if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
                text = text.substr(1, text.size() - 2);
            advance();
            return Value{true, 0, text};
        }
        if (m_token.kind == TokenKind::Identifier) {
            const std::string name = upperName(m_token.text);
            advance();
            if (name == "TRUE")
                return boolean(true);
            if (name == "FALSE")
                return boolean(false);
            if (isSymbol("(")) { // sizeof() and other functions: not evaluated
                // The first pass sees the opening parenthesis, so depth starts at 1, and the loop
                // stops just after the matching closing one: for "SizeOf(A(B))" it stops after the
                // second ")". The call then counts as the number 0.
                int depth = 0;
                do {
                    if (isSymbol("("))
                        ++depth;
                    else if (isSymbol(")"))
                        --depth;
                    else if (m_token.kind == TokenKind::End)
                        fail(") expected, found the end of the expression");
                    advance();
                } while (depth > 0);
                return Value{};
            }
            // Any other name is a define. An undefined name gives 0. A value that numberOf reads
            // gives that number. Any other value, including the empty value of a plain {$DEFINE},
            // gives text, so {$IF FOO} is false both for an undefined FOO and for one defined
            // without a value.
            const std::string *value = m_defines.find(name);
            if (!value)
                return Value{};
            if (const auto n = numberOf(*value))
                return Value{false, *n, {}};
            return Value{true, 0, *value};
        }
        fail("an operand expected, found " + std::string(m_token.text));
    }

    Lexer m_lexer;
    Token m_token;
    Place m_place;
    const DefineTable &m_defines;
    // Refers to the Preprocessor's own callback, which outlives each ConditionExpression built in
    // evaluate.
    const std::function<bool(std::string_view)> &m_declared;
    int m_depth = 0;
};

} // namespace

// Turns the G, I, J and X switches on, makes the unit's file the bottom frame, which is never
// popped, and applies the configured mode. m_plainLexer is set last, once the frame exists, so
// next takes its fast path from the first token.
Preprocessor::Preprocessor(SourceFiles &files, std::uint32_t file, const ReadSettings &settings,
                           std::function<bool(std::string_view)> declared)
    : m_files(files), m_settings(settings), m_declared(std::move(declared)),
      m_defines(settings.defines), m_fastPaths(fast_paths::enabled())
{
    for (char c : {'G', 'I', 'J', 'X'})
        m_switches[letterIndex(c)] = true;
    m_frames.push_back({Lexer(m_files.file(file).bytes(), file), file});
    setMode(settings.mode, Place{});
    m_plainLexer = &m_frames.back().lexer;
}

void Preprocessor::systemLoaded()
{
    m_defines.systemLoaded();
}

// Undefines all three mode symbols, then defines the one for the new mode, so at most one is set
// and Fpc mode sets none. The Place is not used. The nested-comment rule reaches every open lexer,
// including those of include files and macros.
void Preprocessor::setMode(Mode mode, Place)
{
    for (const char *name : {"FPC_OBJFPC", "FPC_DELPHI", "FPC_TP"})
        m_defines.undefine(name);
    m_mode = mode;
    const bool delphi = mode == Mode::Delphi;
    const bool tp = mode == Mode::Tp;
    // Each mode's defaults, as {$IFOPT} shows them at the start of a unit.
    m_switches[letterIndex('H')] = delphi;
    m_switches[letterIndex('V')] = delphi || tp;
    m_switches[letterIndex('Z')] = !delphi && !tp;
    m_nestedComments = mode == Mode::Fpc || mode == Mode::ObjFpc;
    for (Frame &frame : m_frames)
        frame.lexer.setNestedComments(m_nestedComments);
    if (mode == Mode::ObjFpc)
        m_defines.define("FPC_OBJFPC", "");
    else if (delphi)
        m_defines.define("FPC_DELPHI", "");
    else if (tp)
        m_defines.define("FPC_TP", "");
}

// Accepts letters of either case only. Other characters are ignored, such as the '1' that a list
// like {$1+} would pass.
void Preprocessor::setSwitch(char letter, bool on)
{
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))
        m_switches[letterIndex(letter)] = on;
}

// The next token of the innermost file that has one; in text a false
// condition skips, only directives matter.
void Preprocessor::rawNext(Token &token, bool skipping)
{
    for (;;) {
        Lexer &lexer = m_frames.back().lexer;
        if (skipping)
            lexer.nextDirective(token);
        else
            lexer.next(token);
        // The end of an include file or macro text is not returned: its frame is popped and
        // reading goes on in the frame below. Only the bottom file's end reaches the caller.
        if (token.kind != TokenKind::End || m_frames.size() == 1)
            return;
        m_frames.pop_back();
    }
}

void Preprocessor::next(SourceToken &result)
{
    // The stop flag is polled once per token, and the next call after it is set throws Stopped.
    if (m_stop && m_stop->load(std::memory_order_relaxed))
        throw Stopped{};
    // Notes kept while this token is fetched lie between notesBegin and the notesEnd that
    // setSwitches writes.
    result.notesBegin = m_noteCount;
    Token &token = result.token;
    // Most tokens are names and symbols in text that is read: they go
    // straight from the lexer to the parser.
    if (m_plainLexer) {
        m_plainLexer->next(token);
        // Symbols and names that cannot expand are finished here. Directives, comments, other
        // token kinds and names that may expand go on to nextAfter with the token already in hand.
        if (token.kind == TokenKind::Symbol ||
            (token.kind == TokenKind::Identifier && !mayExpand(token))) {
            setSwitches(result);
            return;
        }
        // At the end of an include or macro frame the token is dropped, and nextAfter reads the
        // next one from the frame below. The bottom file's end is kept as already read.
        const bool read = token.kind != TokenKind::End || m_frames.size() == 1;
        if (!read)
            m_frames.pop_back(); // the end of an include file
        return nextAfter(result, read);
    }
    // Text is being skipped, so every token takes the slow way.
    nextAfter(result, false);
}

// The rest of next, apart so that the path of most tokens saves few registers.
void Preprocessor::nextAfter(SourceToken &result, bool read)
{
    Token &token = result.token;
    for (;;) {
        // read is true only on the first pass, when next has already fetched the token. In skipped
        // text only directives are looked for.
        if (!read)
            rawNext(token, !reading());
        read = false;
        if (token.kind == TokenKind::Directive) {
            const bool wasReading = reading();
            directive(token);
            // A directive is kept as a note only if text was being read before it. So an {$IFDEF}
            // that starts skipping is kept, while the {$ENDIF} that ends it is not.
            if (wasReading && m_keepNotes)
                keepNote(token);
            // {$I %NAME%} leaves an empty string literal where the directive stood, so the parser
            // sees a string there.
            if (m_pendingString) {
                m_pendingString = false;
                token.kind = TokenKind::String;
                token.text = "''";
                break;
            }
            continue;
        }
        if (!reading()) {
            // Skipped text can end only at the bottom file's end, because rawNext pops every other
            // frame. The open condition is reported at its own directive.
            if (token.kind == TokenKind::End)
                throw SyntaxError(m_conditions.back().place, "{$IF} or {$IFDEF} without {$ENDIF}");
            continue;
        }
        if (token.kind == TokenKind::Comment) {
            if (m_keepNotes)
                keepNote(token);
            continue;
        }
        // Expansion pushes a frame holding the value's text, and the loop goes on to read its
        // first token.
        if (token.kind == TokenKind::Identifier && mayExpand(token) && expand(token))
            continue;
        // Read text that reaches the bottom file's end while a condition is still open is reported
        // the same way.
        if (token.kind == TokenKind::End && !m_conditions.empty())
            throw SyntaxError(m_conditions.back().place, "{$IF} or {$IFDEF} without {$ENDIF}");
        break;
    }
    // Switch states are taken after every directive before this token has acted.
    setSwitches(result);
    // Files and conditions change here only.
    m_plainLexer = reading() ? &m_frames.back().lexer : nullptr;
}

// Stamps the token with the end of its note range and the H, M and interface settings in force, so
// the parser reads them per token.
void Preprocessor::setSwitches(SourceToken &result) const
{
    result.notesEnd = m_noteCount;
    result.hugeStrings = m_switches[letterIndex('H')];
    result.typeInfo = m_switches[letterIndex('M')];
    result.corbaInterfaces = m_corba;
}

// {$MACRO ON}: a name defined with a value stands for its value's tokens;
// called for the names that mayExpand.
bool Preprocessor::expand(const Token &token)
{
    // A name that is undefined, or defined without a value, stays an ordinary identifier.
    const std::string *value = m_defines.find(upperName(token.text));
    if (!value || value->empty())
        return false;
    // Macro frames count toward the same depth limit as include files. A macro whose value names
    // itself, as in {$DEFINE X:=X}, keeps pushing frames until this check fails.
    if (m_frames.size() > MaxIncludeDepth)
        throw SyntaxError(token.place, "macros nested deeper than " +
                                           std::to_string(MaxIncludeDepth) +
                                           " (a macro that stands for itself?)");
    if (++m_expansions > MaxExpansions)
        throw SyntaxError(token.place, "more than " + std::to_string(MaxExpansions) +
                                           " macro expansions in one unit");
    // The value is registered as a source file named after the macro, so its tokens get places
    // like any other source.
    const std::uint32_t file = m_files.add("<macro " + std::string(token.text) + ">", *value);
    m_frames.push_back({Lexer(m_files.file(file).bytes(), file), file});
    m_frames.back().lexer.setNestedComments(m_nestedComments);
    return true;
}

void Preprocessor::beginCondition(const Token &token, bool value)
{
    if (m_conditions.size() >= MaxConditionDepth)
        throw SyntaxError(token.place,
                          "conditions nested deeper than " + std::to_string(MaxConditionDepth));
    // A condition opened inside skipped text is never active and never taken, whatever its value.
    // It records that its enclosing text was skipped, so no later {$ELSE} or {$ELSEIF} can switch
    // it on.
    const bool outer = reading();
    m_conditions.push_back({outer && value, outer && value, outer, false, token.place});
}

bool Preprocessor::evaluate(const Token &token, std::string_view expression)
{
    // A new parser is built for each directive, seeing the current defines and the declared
    // callback.
    return ConditionExpression(expression, token.place, m_defines, m_declared).evaluate();
}

void Preprocessor::directive(const Token &token)
{
    // The leading name is the directive word, compared in upper case; rest is what follows it,
    // trimmed. For example "IFDEF Foo " gives IFDEF and "Foo".
    std::string_view text = token.text;
    const std::string_view nameText = leadingName(text);
    const std::string name = upperName(nameText);
    const std::string_view rest = trim(text.substr(nameText.size()));

    // Conditions are followed in skipped text too.
    if (name == "IFDEF" || name == "IFNDEF") {
        // In skipped text the name is not looked up; beginCondition keeps the condition inactive
        // either way.
        const bool defined = reading() && m_defines.defined(upperName(leadingName(rest)));
        beginCondition(token, name == "IFDEF" ? defined : !defined);
        return;
    }
    if (name == "IF") {
        // Expressions in skipped text are not evaluated, so their errors are not reported there.
        beginCondition(token, reading() && evaluate(token, rest));
        return;
    }
    if (name == "IFOPT") {
        bool value = false;
        // Reads a letter and a sign: "H+" is true when the H switch is on, and "R-" is true when R
        // is off. Anything else is false.
        if (reading() && rest.size() >= 2 && (rest[1] == '+' || rest[1] == '-')) {
            const int i = letterIndex(rest[0]);
            if (i >= 0 && i < 26)
                value = m_switches[i] == (rest[1] == '+');
        }
        beginCondition(token, value);
        return;
    }
    if (name == "ELSEIF" || name == "ELSE" || name == "ENDIF" || name == "IFEND") {
        if (m_conditions.empty())
            throw SyntaxError(token.place, "{$" + std::string(nameText) + "} without {$IF}");
        Condition &c = m_conditions.back();
        if (name == "ENDIF" || name == "IFEND") {
            m_conditions.pop_back();
        } else if (name == "ELSE") {
            // An {$ELSE} is active only when its enclosing text is read and no earlier branch was
            // taken, and it then marks the condition taken.
            c.active = c.outerActive && !c.taken;
            c.taken = true;
            c.sawElse = true;
        } else {
            // An {$ELSEIF} is evaluated only while no earlier branch has been taken, so at most
            // one branch of a chain is read.
            const bool value = c.outerActive && !c.taken && evaluate(token, rest);
            c.active = value;
            c.taken = c.taken || value;
        }
        return;
    }
    // The directives below act only in text that is read.
    if (!reading())
        return;

    if (name == "I" || name == "INCLUDE") {
        if (rest.empty() || rest[0] == '+' || rest[0] == '-')
            setSwitch('I', rest.empty() || rest[0] == '+');
        else if (rest[0] == '%')
            m_pendingString = true; // {$I %DATE%} and the like stand for a string
        else
            include(token, rest);
        return;
    }
    if (name == "DEFINE") {
        // Only a value after := is kept. {$DEFINE X := 5} gives X the value "5", while {$DEFINE X}
        // and {$DEFINE X 5} give it the empty value.
        const std::string_view macro = leadingName(rest);
        std::string_view value = trim(rest.substr(macro.size()));
        if (value.starts_with(":="))
            value = trim(value.substr(2));
        else
            value = {};
        m_defines.define(upperName(macro), std::string(value));
        return;
    }
    if (name == "UNDEF") {
        m_defines.undefine(upperName(leadingName(rest)));
        return;
    }
    if (name == "MODE") {
        // Unknown mode names leave the mode as it is; DELPHIUNICODE is treated as Delphi.
        const std::string mode = upperName(leadingName(rest));
        if (mode == "FPC")
            setMode(Mode::Fpc, token.place);
        else if (mode == "OBJFPC")
            setMode(Mode::ObjFpc, token.place);
        else if (mode == "DELPHI" || mode == "DELPHIUNICODE")
            setMode(Mode::Delphi, token.place);
        else if (mode == "TP")
            setMode(Mode::Tp, token.place);
        return;
    }
    if (name == "MODESWITCH") {
        const std::string_view which = leadingName(rest);
        // Nested comments stay on unless a '-' appears after the name. Other mode switches are
        // ignored.
        if (sameName(which, "NESTEDCOMMENTS")) {
            m_nestedComments = rest.substr(which.size()).find('-') == std::string_view::npos;
            for (Frame &frame : m_frames)
                frame.lexer.setNestedComments(m_nestedComments);
        }
        return;
    }
    if (name == "MACRO") {
        const std::string value = upperName(leadingName(rest));
        // Only ON or a leading + turns macros on; OFF, - or anything else turns them off.
        m_macros = value == "ON" || rest.starts_with("+");
        return;
    }
    if (name == "INTERFACES") {
        // Only CORBA is recognised, so any other interface kind turns CORBA interfaces off.
        m_corba = sameName(leadingName(rest), "CORBA");
        return;
    }
    if (name == "LONGSTRINGS" || name == "TYPEINFO") {
        const std::string value = upperName(leadingName(rest));
        // Values other than ON and OFF leave the switch unchanged.
        if (value == "ON" || value == "OFF")
            setSwitch(name == "TYPEINFO" ? 'M' : 'H', value == "ON");
        return;
    }
    // Switches: {$H+}, {$M-}, {$R-,Q-} ...
    if (nameText.size() == 1) {
        // Scans the whole directive text from its letter. "R-,Q-" turns R off, then Q off after
        // the comma, and the scan stops at the first item that is not a name character followed by
        // a sign.
        std::string_view list = text;
        while (list.size() >= 2 && isNameChar(list[0]) && (list[1] == '+' || list[1] == '-')) {
            setSwitch(list[0], list[1] == '+');
            list = trim(list.substr(2));
            if (list.empty() || list[0] != ',')
                break;
            list = trim(list.substr(1));
        }
    }
}

void Preprocessor::include(const Token &token, std::string_view written)
{
    std::string name(written);
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
        name = name.substr(1, name.size() - 2);
    else
        name = std::string(trim(name.substr(0, name.find_first_of(" \t"))));
    if (m_frames.size() > MaxIncludeDepth)
        throw SyntaxError(token.place, "include files nested deeper than " +
                                           std::to_string(MaxIncludeDepth) +
                                           " (a file that includes itself?)");
    std::vector<std::string> candidates;
    const std::size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // A name whose last path part contains a dot is tried as written. Otherwise .inc, .pp and .pas
    // are added and tried in that order.
    if (base.find('.') != std::string::npos)
        candidates.push_back(name);
    else
        for (const char *ext : {".inc", ".pp", ".pas"})
            candidates.push_back(name + ext);
    // The including file's own folder is searched first, then the configured folders. Each folder
    // tries every candidate before the next folder is searched.
    std::vector<std::string> folders{m_files.file(m_frames.back().file).folder};
    folders.insert(folders.end(), m_settings.includeFolders.begin(),
                   m_settings.includeFolders.end());
    FileAccess &access = m_files.access();
    for (const std::string &folder : folders)
        for (const std::string &candidate : candidates) {
            const std::string path = access.find(folder, candidate);
            if (path.empty())
                continue;
            // Counts include files found in this unit, repeats of the same file included.
            if (++m_includes > MaxIncludes)
                throw SyntaxError(token.place, "more than " + std::to_string(MaxIncludes) +
                                                   " include files in one unit");
            std::uint32_t file;
            // A path read before is reused by its file number instead of being read again.
            if (const auto known = m_files.find(path)) {
                file = *known;
            } else {
                std::optional<FileBytes> bytes;
                try {
                    bytes = access.read(path);
                } catch (const InOutError &e) {
                    // A read failure becomes a syntax error at the directive.
                    throw SyntaxError(token.place,
                                      "cannot read include file " + path + ": " + e.what());
                }
                file = m_files.add(path, std::move(*bytes));
            }
            m_frames.push_back({Lexer(m_files.file(file).bytes(), file), file});
            m_frames.back().lexer.setNestedComments(m_nestedComments);
            return;
        }
    // Reached only when no folder holds any candidate. The name is reported as written, without
    // the extensions that were tried.
    throw SyntaxError(token.place, "include file not found: " + name);
}

} // namespace pascal
