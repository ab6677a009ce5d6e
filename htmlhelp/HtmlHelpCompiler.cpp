/*
 * Finds the help compiler and runs it on a written project, then lets the compiled-file check
 * decide the outcome. findHtmlHelpCompiler prefers the given name, then the setting, then a search
 * of the PATH folders for the platform's program name, and accepts a candidate only when isProgram
 * holds. compileHtmlHelp removes any earlier compiled file and runs the compiler through the
 * runner in the project folder. Each failure and each finding of the check becomes a problem line
 * that starts with the compiled file's path.
 */
#include "htmlhelp/HtmlHelpCompiler.h"

#include "htmlhelp/CompiledHelpCheck.h"
#include "platform/AsciiText.h"
#include "platform/ProcessRun.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr char pathSeparator = ';';
constexpr const char *compilerName = "chmcmd.exe";
#else
constexpr char pathSeparator = ':';
constexpr const char *compilerName = "chmcmd";
#endif

// On Windows any regular file counts; elsewhere it must also be executable for this process.
bool isProgram(const std::filesystem::path &path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
#ifdef _WIN32
    return true;
#else
    return ::access(path.c_str(), X_OK) == 0;
#endif
}

} // namespace

std::string findHtmlHelpCompiler(const std::string &given, const std::string &setting,
                                 std::string_view pathVariable)
{
    if (!given.empty())
        return given;
    // A setting made only of blanks counts as unset, while any non-empty given name is used as it
    // stands.
    if (!ascii::isBlank(setting))
        return setting;
    // An empty entry would mean the current folder, where nothing is looked for.
    while (!pathVariable.empty()) {
        const std::size_t end = pathVariable.find(pathSeparator);
        const std::string_view folder = pathVariable.substr(0, end);
        // For the last folder, find returns npos and the rest is consumed; otherwise the separator
        // is dropped too, so "/a::/b" yields "/a", "" and "/b".
        pathVariable.remove_prefix(end == std::string_view::npos ? pathVariable.size() : end + 1);
        if (folder.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / compilerName;
        if (isProgram(candidate))
            return candidate.string();
    }
#ifdef _WIN32
    // The x86 program folder is tried first, and an unset variable is skipped.
    for (const char *variable : {"ProgramFiles(x86)", "ProgramFiles"})
        if (const char *programs = std::getenv(variable)) {
            const std::filesystem::path hhc =
                std::filesystem::path(programs) / "HTML Help Workshop" / "hhc.exe";
            if (isProgram(hhc))
                return hhc.string();
        }
#endif
    return {};
}

std::string findHtmlHelpCompiler(const std::string &given, const std::string &setting)
{
    const char *path = std::getenv("PATH");
    // An unset PATH is searched as empty, so only the given name, the setting or the Windows
    // fallback can then yield a compiler.
    return findHtmlHelpCompiler(given, setting, path ? path : "");
}

HtmlHelpBuild compileHtmlHelp(const HtmlHelpProject &project, const std::string &compiler,
                              const FolderProgramRunner &runner)
{
    HtmlHelpBuild build;
    const std::string chm = project.pathOf(project.compiledFile());
    const auto problem = [&](const std::string &what) {
        build.problems.push_back(chm + ": " + what);
    };
    // An empty name is what findHtmlHelpCompiler returns when it finds nothing.
    if (compiler.empty()) {
        problem("no HTML Help compiler: chmcmd is not in any folder of PATH");
        return build;
    }
    // A compiled file of an earlier run must not pass for this run's.
    std::error_code error;
    // remove reports no error for a missing file, so only an existing file that cannot be removed
    // stops the build.
    std::filesystem::remove(chm, error);
    if (error) {
        problem("cannot remove the file of an earlier run: " + error.message());
        return build;
    }

    const ProgramOutput run = runner(compiler, {project.projectFile()}, project.folder);
    build.compilerOutput = run.output;
    // The exit code is used only to tell whether the program ran at all.
    if (run.exitCode == RunFailed) {
        problem("the HTML Help compiler " + compiler + " could not be started or did not end");
        return build;
    }
    build.compilerRan = true;

    CompiledHelpExpectation expected;
    expected.folder = project.folder;
    expected.chmFile = project.compiledFile();
    expected.files = project.files;
    expected.contentsFile = project.contentsFile();
    expected.indexFile = project.indexFile();
    expected.title = project.title;
    for (const std::string &what : checkCompiledHelp(expected))
        problem(what);
    // Any problem, including one found by the check, leaves made false.
    build.made = build.problems.empty();
    return build;
}
