#include "cli/TopicCommands.h"

#include "cli/Cli.h"
#include "topics/HtmlExport.h"
#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <ostream>

int checkTopicFile(const std::string &file, bool json, std::ostream &out)
{
    const TopicDocument document = readTopicFile(file);
    const std::vector<TopicProblem> problems = checkTopics(document);
    out << (json ? checkJson(document, problems) : warningLines(file, problems));
    return problems.empty() ? cli_exit::Done : cli_exit::Failed;
}

int exportTopicHtml(const std::string &file, const std::string &folder)
{
    exportHtml(readTopicFile(file), folder);
    return cli_exit::Done;
}
