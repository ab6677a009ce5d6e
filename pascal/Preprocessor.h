#pragma once

#include "pascal/PascalLexer.h"
#include "pascal/PascalUnit.h"
#include "pascal/SourceFiles.h"

#include <array>
#include <atomic>
#include <bitset>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pascal {

// Upper-case macro name to its value ("" for a plain define).
using Defines = std::unordered_map<std::string, std::string>;

// The symbols one unit sees: the run's (shared, never copied) under the
// unit's own changes, and System's once it is loaded.
class DefineTable {
public:
    explicit DefineTable(const Defines &run);

    // The value of a defined symbol (upper case), nullptr for one not defined.
    const std::string *find(const std::string &upper) const;
    bool defined(const std::string &upper) const { return find(upper) != nullptr; }
    void define(const std::string &upper, std::string value);
    void undefine(const std::string &upper);
    void systemLoaded();
    // False when no symbol of the name's length and first letter has a
    // value: {$MACRO ON} asks this of every name it reads.
    bool mayHaveValue(std::string_view name) const;

private:
    static std::size_t valueBit(std::string_view name);
    void noteValue(std::string_view name, const std::string &value);

    const Defines &m_run;
    Defines m_own;                               // defined by the unit
    std::unordered_set<std::string> m_undefined; // by the unit
    bool m_system = false;
    std::bitset<256> m_valued;
};

// The symbols Free Pascal 3.2.2 defines when it compiles a unit for x86-64
// Linux, and the ones it adds when it has loaded System.
const Defines &compilerDefines();
const std::vector<std::string> &systemDefines();

struct ReadSettings {
    Defines defines; // compilerDefines() and each --define
    std::vector<std::string> includeFolders;
    Mode mode = Mode::Fpc;
};

// A token the parser sees, with the state of the switches where it stands
// and the comments and directives right before it.
struct SourceToken {
    Token token;
    std::uint32_t notesBegin = 0;
    std::uint32_t notesEnd = 0;
    bool hugeStrings = false;
    bool typeInfo = false;
    bool corbaInterfaces = false; // {$INTERFACES CORBA}
};

// Reads one unit's tokens through its directives: includes, conditions,
// modes and switches.
class Preprocessor {
public:
    static constexpr int MaxIncludeDepth = 32;
    static constexpr int MaxConditionDepth = 256;
    // Bounds on the work one unit can ask for: a file included ten times
    // by a file included ten times ... would otherwise never end.
    static constexpr int MaxIncludes = 10000;
    static constexpr int MaxExpansions = 100000;

    Preprocessor(SourceFiles &files, std::uint32_t file, const ReadSettings &settings,
                 std::function<bool(std::string_view)> declared);

    // Raised by next once stop is set: a unit read ahead that the run no
    // longer needs ends at once.
    struct Stopped {};
    // Raised by the declared callback where it will not answer: the
    // condition is an error at its directive, with this message.
    struct CannotTell {
        std::string message;
    };
    void stopWhen(const std::atomic<bool> *stop) { m_stop = stop; }

    // The next token into out, which the parser's ring holds.
    void next(SourceToken &out);
    // Past plain tokens for the parser's skips (Lexer::skipPlain), right
    // after the token it took last; none where a macro could stand for them.
    // Without the fast paths the parser reads each token instead.
    void skipPlain(int &depth, int maxDepth, bool pastClose, bool stopAtDeclarationEnd)
    {
        if (m_fastPaths && !m_macros)
            m_frames.back().lexer.skipPlain(depth, maxDepth, pastClose, stopAtDeclarationEnd);
    }
    // Called where the compiler loads System: at the word "interface".
    void systemLoaded();

    Mode mode() const { return m_mode; }
    // The comments and directives the tokens point into, where kept: only
    // the descriptions of templates and method files read them.
    const std::vector<Token> &notes() const { return m_notes; }
    void keepNotes(bool keep) { m_keepNotes = keep; }
    const SourceFiles &files() const { return m_files; }

private:
    struct Frame {
        Lexer lexer;
        std::uint32_t file;
    };
    struct Condition {
        bool active; // this branch is read
        bool taken;  // some branch of it was read
        bool outerActive;
        bool sawElse;
        Place place;
    };

    void rawNext(Token &token, bool skipping);
    void setSwitches(SourceToken &result) const;
    void keepNote(const Token &token)
    {
        m_notes.push_back(token);
        ++m_noteCount;
    }
    // The token after a directive, a comment, a macro or a file's end; read
    // tells that token holds one read already.
    void nextAfter(SourceToken &result, bool read);
    // A name that {$MACRO ON} may make stand for a value.
    bool mayExpand(const Token &token) const
    {
        return m_macros && !token.escaped && m_defines.mayHaveValue(token.text);
    }
    bool reading() const { return m_conditions.empty() || m_conditions.back().active; }
    void directive(const Token &token);
    void include(const Token &token, std::string_view name);
    void setMode(Mode mode, Place place);
    void setSwitch(char letter, bool on);
    bool evaluate(const Token &token, std::string_view expression);
    void beginCondition(const Token &token, bool value);
    bool expand(const Token &token);

    SourceFiles &m_files;
    const ReadSettings &m_settings;
    std::function<bool(std::string_view)> m_declared;
    std::vector<Frame> m_frames;
    std::vector<Condition> m_conditions;
    DefineTable m_defines;
    std::vector<Token> m_notes;
    std::uint32_t m_noteCount = 0; // m_notes.size(), asked at every token
    std::array<bool, 26> m_switches{};
    Mode m_mode = Mode::Fpc;
    bool m_nestedComments = true;
    bool m_pendingString = false;
    bool m_corba = false;
    bool m_macros = false;
    const bool m_fastPaths;
    bool m_keepNotes = true;
    // The innermost file's lexer while text is read.
    Lexer *m_plainLexer = nullptr;
    int m_includes = 0;
    int m_expansions = 0;
    const std::atomic<bool> *m_stop = nullptr;
};

} // namespace pascal
