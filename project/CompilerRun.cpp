/*
 * Turns a help compiler run into the message the Generate command shows. The three-argument form
 * checks the name, calls the runner it is given and maps the exit code to an outcome; the
 * two-argument form passes it RunAndWait.
 */
#include "project/CompilerRun.h"

#include "platform/AsciiText.h"
#include "platform/ProcessRun.h"

namespace {
const char *const Caption = "Generate";
using Outcome = CompilerRunResult::Outcome;
} // namespace

CompilerRunResult compileHelpProject(const std::string &helpCompiler,
                                     const std::string &projectFile, const ProgramRunner &runner)
{
    // A name made only of blanks or control characters starts nothing. Any other name reaches the
    // runner untrimmed.
    if (ascii::trimControl(helpCompiler).empty())
        return {Outcome::NotStarted, "Help Compiler name not valid !", Caption};
    if (runner(helpCompiler, projectFile) == 0)
        return {Outcome::Created, "Helpfile created successfully !", Caption};
    return {Outcome::Failed, "Creation of Helpfile failed !", Caption};
}

CompilerRunResult compileHelpProject(const std::string &helpCompiler,
                                     const std::string &projectFile)
{
    return compileHelpProject(helpCompiler, projectFile, RunAndWait);
}
