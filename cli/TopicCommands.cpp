#include "cli/TopicCommands.h"

#include "cli/Cli.h"
#include "cli/LostPageExit.h"
#include "htmlhelp/HtmlHelpCompiler.h"
#include "htmlhelp/HtmlHelpProject.h"
#include "platform/MappedFile.h"
#include "topics/HtmlExport.h"
#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <ostream>

int checkTopicFile(const std::string &file, bool json, std::ostream &out)
{
    // A check reads the file as it lies in the system's file cache.
    const MappedFile content(file);
    const LostPageExit lostPageExit(content.bytes(), file);
    std::vector<TopicProblem> problems;
    if (json) {
        problems = writeCheckJson(content.bytes(), out);
    } else {
        // The warnings need no topic kept: a large file is checked as it is read.
        TopicChecker checker;
        const TopicDocument document = readTopicTextByTopic(content.bytes(), checker);
        problems = checker.finish(document.readProblems);
        out << warningLines(file, problems);
    }
    return problems.empty() ? cli_exit::Done : cli_exit::Failed;
}

int exportTopicHtml(const std::string &file, const std::string &folder, std::ostream &err)
{
    const TopicDocument document = readTopicFile(file);
    exportHtml(document, folder);
    // A site of a file with problems is no surprise to the one who made it.
    err << warningLines(file, checkTopics(document));
    return cli_exit::Done;
}

int buildHtmlHelp(const HtmlHelpOptions &options, std::ostream &err)
{
    const HtmlHelpProject project = writeHtmlHelpProject(readTopicFile(options.file), options.file,
                                                         options.folder, options.title);
    if (!options.compile)
        return cli_exit::Done;
    const HtmlHelpBuild build =
        compileHtmlHelp(project, findHtmlHelpCompiler(options.compiler, options.compilerSetting));
    err << build.compilerOutput;
    if (!build.compilerOutput.empty() && !build.compilerOutput.ends_with('\n'))
        err << '\n';
    for (const std::string &problem : build.problems)
        err << problem << '\n';
    return build.made ? cli_exit::Done : cli_exit::Failed;
}
