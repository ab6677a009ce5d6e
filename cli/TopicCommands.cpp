#include "cli/TopicCommands.h"

#include "cli/Cli.h"
#include "topics/HtmlExport.h"
#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <ostream>

int checkTopicFile(const std::string &file, bool json, std::ostream &out)
{
    std::vector<TopicProblem> problems;
    if (json) {
        const TopicDocument document = readTopicFile(file, TopicText::Drop);
        problems = checkTopics(document);
        out << checkJson(document, problems);
    } else {
        // The warnings need no topic kept: a large file is checked as it is read.
        TopicChecker checker;
        const TopicDocument document =
            readTopicFileByTopic(file, [&](const Topic &topic) { checker.addTopic(topic); });
        problems = checker.finish(document.readProblems);
        out << warningLines(file, problems);
    }
    return problems.empty() ? cli_exit::Done : cli_exit::Failed;
}

int exportTopicHtml(const std::string &file, const std::string &folder)
{
    exportHtml(readTopicFile(file), folder);
    return cli_exit::Done;
}
