#include "cli/Cli.h"

#include "cli/TopicCommands.h"

#include "app/BuiltInClasses.h"
#include "app/TypeReport.h"
#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "platform/ExecutableFolder.h"
#include "project/CompilerRun.h"
#include "project/HelpProject.h"
#include "project/HelpProjectFile.h"
#include "settings/Settings.h"

#include <CLI/CLI.hpp>

#include <array>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A mistake in how the tool was called, reported with the usage text.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ProjectField {
    const char *name;
    std::string HelpProject::*field;
};

// In the order of the help project's fields; ProjectFile is not set by hand.
const std::array<ProjectField, 9> projectFields{{
    {"HelpFile", &HelpProject::HelpFile},
    {"HelpTitle", &HelpProject::HelpTitle},
    {"RtfFile", &HelpProject::RtfFile},
    {"CopyrightDisplay", &HelpProject::CopyrightDisplay},
    {"CopyrightPrint", &HelpProject::CopyrightPrint},
    {"MainWindowTitle", &HelpProject::MainWindowTitle},
    {"MainWindowComment", &HelpProject::MainWindowComment},
    {"PropertyWindowTitle", &HelpProject::PropertyWindowTitle},
    {"PropertyWindowComment", &HelpProject::PropertyWindowComment},
}};

const ClassTypeInfo &classNamed(const std::string &name)
{
    if (const ClassTypeInfo *info = findBuiltInClass(name))
        return *info;
    throw UsageError("unknown class: " + name + " (see 'larkspindle-cli classes')");
}

ToolSettings settingsFrom(const std::string &iniPath)
{
    const std::string folder = executableFolder();
    ToolSettings settings;
    if (iniPath.empty())
        LoadSettings(settings, folder);
    else
        LoadSettingsFrom(settings, iniPath, folder);
    return settings;
}

int listClasses(std::ostream &out)
{
    for (const ClassTypeInfo *info : builtInClasses())
        out << info->TypeName << '\n';
    return cli_exit::Done;
}

int printReport(const std::string &className, std::ostream &out)
{
    std::vector<std::string> lines;
    WriteTypeReport(classNamed(className), lines);
    for (const std::string &line : lines)
        out << line << '\n';
    return cli_exit::Done;
}

SectionChoice sectionsFrom(const std::string &list)
{
    SectionChoice sections{false, false, false};
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string::npos)
            comma = list.size();
        const std::string word = list.substr(start, comma - start);
        if (word == "properties")
            sections.properties = true;
        else if (word == "methods")
            sections.methods = true;
        else if (word == "events")
            sections.events = true;
        else
            throw UsageError("--sections takes a comma-separated list of properties, methods "
                             "and events: " +
                             list);
        start = comma + 1;
    }
    return sections;
}

// The rows of the property and event tables that the names leave out, as the
// Generate dialog's selections would.
void markExclusions(const ClassTypeInfo &info, const std::vector<std::string> &names,
                    RunRequest &request)
{
    GenerationTables listed;
    FillClassTables(listed, info);
    auto rowOf = [](const std::vector<PropertyEntry> &table, const std::string &name) {
        for (std::size_t row = 0; row < table.size(); ++row)
            if (table[row].Name == name)
                return static_cast<int>(row);
        return -1;
    };
    for (const std::string &name : names) {
        if (int row = rowOf(listed.PropertyTable, name); row >= 0)
            request.excludedPropertyRows.push_back(row);
        else if (int event = rowOf(listed.EventTable, name); event >= 0)
            request.excludedEventRows.push_back(event);
        else
            throw UsageError(info.TypeName + " has no property or event named " + name);
    }
}

struct GenerateOptions {
    std::string className;
    std::string rtfFile;
    std::string methodFile;
    std::string iniPath;
    std::vector<std::string> excluded;
    std::string sections = "properties,methods";
};

int generate(const GenerateOptions &options, std::ostream &err)
{
    const ClassTypeInfo &info = classNamed(options.className);
    RunRequest request;
    request.className = info.TypeName;
    request.classInfo = &info;
    if (!options.methodFile.empty())
        request.methodFile = options.methodFile;
    request.rtfFile = options.rtfFile;
    request.sections = sectionsFrom(options.sections);
    markExclusions(info, options.excluded, request);

    const ToolSettings settings = settingsFrom(options.iniPath);
    GenerationTables tables;
    if (!GenerateTopicFile(tables, settings, request)) {
        err << "Nothing to write: " << info.TypeName
            << " has no published property that is not an event\n";
        return cli_exit::Failed;
    }
    return cli_exit::Done;
}

int writeProject(const std::string &path, const std::vector<std::string> &assignments)
{
    HelpProject project;
    for (const std::string &assignment : assignments) {
        const auto equals = assignment.find('=');
        const std::string name = assignment.substr(0, equals);
        auto it = std::find_if(projectFields.begin(), projectFields.end(),
                               [&](const ProjectField &f) { return name == f.name; });
        if (equals == std::string::npos || it == projectFields.end())
            throw UsageError("--set takes FIELD=VALUE with FIELD one of HelpFile, HelpTitle, "
                             "RtfFile, CopyrightDisplay, CopyrightPrint, MainWindowTitle, "
                             "MainWindowComment, PropertyWindowTitle, PropertyWindowComment: " +
                             assignment);
        project.*(it->field) = assignment.substr(equals + 1);
    }
    project.ProjectFile = path;
    WriteHelpProjectFile(project, path);
    return cli_exit::Done;
}

int readProject(const std::string &path, std::ostream &out)
{
    HelpProject project;
    ReadHelpProjectFile(project, path);
    project.ProjectFile = path;
    for (const ProjectField &f : projectFields)
        out << f.name << '=' << project.*(f.field) << '\n';
    out << "ProjectFile=" << project.ProjectFile << '\n';
    return cli_exit::Done;
}

int compileProject(const std::string &path, const std::string &iniPath, std::ostream &out,
                   std::ostream &err)
{
    const ToolSettings settings = settingsFrom(iniPath);
    const CompilerRunResult result = CompileHelpProject(settings.HelpCompiler, path);
    const bool ok = result.icon == CompilerRunResult::None;
    (ok ? out : err) << result.message << '\n';
    return ok ? cli_exit::Done : cli_exit::Failed;
}

} // namespace

int runCli(int argc, const char *const *argv, std::ostream &out, std::ostream &err)
{
    CLI::App app{"Writes the sources of a help file for a built-in component class.",
                 "larkspindle-cli"};
    app.require_subcommand(1);

    auto *classes = app.add_subcommand("classes", "List the built-in component classes");

    std::string className;
    auto *report = app.add_subcommand("report", "Print the type report of a class");
    report->add_option("CLASS", className, "Class name, as 'classes' lists it")->required();

    GenerateOptions generation;
    auto *generateCommand =
        app.add_subcommand("generate", "Write the RTF topic file of a class, without dialogs");
    generateCommand->add_option("CLASS", generation.className, "Class name")->required();
    generateCommand->add_option("--rtf", generation.rtfFile, "The RTF file to write")->required();
    generateCommand->add_option("--methods", generation.methodFile,
                                "Method file (default: a run without methods)");
    generateCommand->add_option("--settings", generation.iniPath,
                                "Settings file (default: Larkspindle.Ini beside the program)");
    generateCommand->add_option("--exclude", generation.excluded,
                                "Leave out this property or event (repeatable)");
    generateCommand
        ->add_option("--sections", generation.sections,
                     "Sections that get entries: a comma-separated subset of "
                     "properties,methods,events")
        ->capture_default_str();

    std::string projectPath;
    std::vector<std::string> assignments;
    auto *projectWrite = app.add_subcommand("project-write", "Write a help project file");
    projectWrite->add_option("OUT", projectPath, "The .hpj file to write")->required();
    projectWrite->add_option("--set", assignments, "FIELD=VALUE; unset fields are empty");

    auto *projectRead = app.add_subcommand("project-read", "Print the fields of a help project");
    projectRead->add_option("IN", projectPath, "The .hpj file to read")->required();

    std::string iniPath;
    auto *compile = app.add_subcommand("compile", "Run the help compiler on a help project");
    compile->add_option("PROJECT", projectPath, "The .hpj file to compile")->required();
    compile->add_option("--settings", iniPath,
                        "Settings file (default: Larkspindle.Ini beside the program)");

    std::string topicFile;
    bool checkAsJson = false;
    auto *check = app.add_subcommand("check", "Check an RTF topic file as a help compiler does");
    check->add_option("FILE", topicFile, "The RTF topic file")->required();
    check->add_flag("--json", checkAsJson, "One JSON document with the topics and the problems");

    std::string htmlFolder;
    auto *html = app.add_subcommand("html", "Export an RTF topic file as a small HTML site");
    html->add_option("FILE", topicFile, "The RTF topic file")->required();
    html->add_option("--out", htmlFolder, "The folder to write into, created if missing")
        ->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        const int code = app.exit(e, out, err);
        return code == static_cast<int>(CLI::ExitCodes::Success) ? cli_exit::Done : cli_exit::Usage;
    }

    try {
        if (*classes)
            return listClasses(out);
        if (*report)
            return printReport(className, out);
        if (*generateCommand)
            return generate(generation, err);
        if (*projectWrite)
            return writeProject(projectPath, assignments);
        if (*projectRead)
            return readProject(projectPath, out);
        if (*compile)
            return compileProject(projectPath, iniPath, out, err);
        if (*check)
            return checkTopicFile(topicFile, checkAsJson, out);
        if (*html)
            return exportTopicHtml(topicFile, htmlFolder);
    } catch (const UsageError &e) {
        err << "larkspindle-cli: " << e.what() << '\n';
        return cli_exit::Usage;
    } catch (const std::exception &e) {
        err << e.what() << '\n';
        return cli_exit::Failed;
    }
    return cli_exit::Usage;
}
