#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the Generate > Help File command tells the user after a compiler run.
struct CompilerRunResult {
    // NotStarted: no compiler is named. Failed: it could not be started or
    // awaited, or it ended with an exit code other than 0.
    enum class Outcome { Created, Failed, NotStarted };

    Outcome outcome = Outcome::NotStarted;
    std::string message;
    std::string caption;
};

// Starts a program with the project file and returns its exit code, as
// RunAndWait does; tests put a recorder in its place.
using ProgramRunner =
    std::function<std::uint32_t(const std::string &program, const std::string &projectFile)>;

// Runs the help compiler on the project file and turns its exit code into the
// message to show. A compiler name that is empty once blanks and control
// characters are trimmed starts nothing; otherwise the name is passed exactly
// as stored, and the project file is neither written nor checked first.
CompilerRunResult compileHelpProject(const std::string &helpCompiler,
                                     const std::string &projectFile, const ProgramRunner &runner);

// The same with the real process start.
CompilerRunResult compileHelpProject(const std::string &helpCompiler,
                                     const std::string &projectFile);
