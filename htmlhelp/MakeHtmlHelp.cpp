/*
 * Runs the whole HTML Help command. It writes the project with no given title and compiles it with
 * the compiler found from the setting or PATH. The build's problem lines and the compiler's output
 * become one report.
 */
#include "htmlhelp/MakeHtmlHelp.h"

#include "htmlhelp/HtmlHelpCompiler.h"
#include "htmlhelp/HtmlHelpProject.h"

#include <filesystem>
#include <optional>

std::string htmlHelpFolderFor(const std::string &rtfFile)
{
    const std::filesystem::path rtf(rtfFile);
    // "/docs/guide.rtf" gives "/docs/guide-htmlhelp".
    return (rtf.parent_path() / (rtf.stem().string() + "-htmlhelp")).string();
}

HtmlHelpOutcome makeHtmlHelp(const TopicDocument &document, const std::string &rtfFile,
                             const std::string &folder, const std::string &compilerSetting)
{
    const HtmlHelpProject project = writeHtmlHelpProject(document, rtfFile, folder, std::nullopt);
    const HtmlHelpBuild build =
        compileHtmlHelp(project, findHtmlHelpCompiler(std::string(), compilerSetting));
    HtmlHelpOutcome outcome;
    outcome.made = build.made;
    outcome.compiledFile = project.pathOf(project.compiledFile());
    for (const std::string &problem : build.problems)
        outcome.report += problem + '\n';
    // A blank line is added between problems and compiler output only when both are present.
    if (!outcome.report.empty() && !build.compilerOutput.empty())
        outcome.report += '\n';
    outcome.report += build.compilerOutput;
    return outcome;
}
