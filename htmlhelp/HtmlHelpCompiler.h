#pragma once

#include "htmlhelp/HtmlHelpProject.h"
#include "platform/ProgramOutput.h"

#include <string>
#include <string_view>
#include <vector>

// The HTML Help compiler to run: the one named on the command line, else the
// setting "HTML Help compiler" (each as given), else chmcmd from a folder of
// pathVariable (on Windows also hhc.exe where HTML Help Workshop installs
// it). Empty when there is none.
std::string findHtmlHelpCompiler(const std::string &given, const std::string &setting,
                                 std::string_view pathVariable);

// The same with the process's own PATH.
std::string findHtmlHelpCompiler(const std::string &given, const std::string &setting);

// What compiling and checking a project came to.
struct HtmlHelpBuild {
    bool made = false;          // the compiled file was made and every check passed
    bool compilerRan = false;   // it was started and ended of its own accord
    std::string compilerOutput; // what it wrote, standard output and error together
    // One line per problem: "<folder>/<base>.chm: <what is wrong>".
    std::vector<std::string> problems;
};

// Removes the project's compiled file, runs the compiler with the project
// file as its only argument in the project's folder, and checks what it
// made. Its exit status is not trusted: only the check decides.
HtmlHelpBuild compileHtmlHelp(const HtmlHelpProject &project, const std::string &compiler,
                              const FolderProgramRunner &runner = runInFolder);
