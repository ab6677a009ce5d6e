#include "project/CompilerRun.h"

#include "platform/AsciiText.h"
#include "platform/ProcessRun.h"

namespace {
const char *const Caption = "Generate";
}

CompilerRunResult CompileHelpProject(const std::string &helpCompiler,
                                     const std::string &projectFile, const ProgramRunner &runner)
{
    if (ascii::trimControl(helpCompiler).empty())
        return {"Help Compiler name not valid !", Caption, CompilerRunResult::Error};
    if (runner(helpCompiler, projectFile) == 0)
        return {"Helpfile created successfully !", Caption, CompilerRunResult::None};
    return {"Creation of Helpfile failed !", Caption, CompilerRunResult::Error};
}

CompilerRunResult CompileHelpProject(const std::string &helpCompiler,
                                     const std::string &projectFile)
{
    return CompileHelpProject(helpCompiler, projectFile, RunAndWait);
}
