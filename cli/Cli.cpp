/*
 * Parses the command line with CLI11 into local variables, one set per subcommand, runs the one
 * subcommand given and turns its exceptions into the exit statuses of cli_exit. A first word that
 * names no subcommand is caught before parsing, so the message can list the real ones. Only
 * classes, report and generate build the class registry, from the built-in classes plus the
 * description files. The file also keeps two process-wide switches: a test hook that makes the
 * next command throw, and the flag that lets cli_process leave data and teardown to the process's
 * exit.
 */
#include "cli/Cli.h"

#include "cli/ImportCommand.h"
#include "cli/TopicCommands.h"

#include "components/BuiltInClasses.h"
#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "generation/PresetAnswers.h"
#include "generation/UnknownExclusion.h"
#include "platform/AsciiText.h"
#include "platform/DeferredTeardown.h"
#include "platform/ExecutableFolder.h"
#include "platform/InOutError.h"
#include "platform/ProfileWriteError.h"
#include "project/CompilerRun.h"
#include "project/HelpProject.h"
#include "project/HelpProjectFields.h"
#include "project/HelpProjectFile.h"
#include "settings/Settings.h"
#include "typeinfo/ClassRegistry.h"
#include "typeinfo/TypeReport.h"

#include <CLI/CLI.hpp>

#include <array>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fault the next runCli throws; "" means none, and runCli resets it to "" as it reads it, so a
// fault fires once.
const char *g_injectedFault = "";

// A mistake in how the tool was called, reported with the usage text.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A linear search of helpProjectFields by exact name; nullptr when no field has that name.
const HelpProjectField *projectFieldNamed(const std::string &name)
{
    for (const HelpProjectField &f : helpProjectFields)
        if (f.name == name)
            return &f;
    return nullptr;
}

// The field names in table order, joined by ", ", for the --set error message and the
// project-write help footer.
std::string projectFieldNames()
{
    std::string names;
    for (const HelpProjectField &f : helpProjectFields) {
        if (!names.empty())
            names += ", ";
        names += f.name;
    }
    return names;
}

const ClassTypeInfo &classNamed(const ClassRegistry &registry, const std::string &name)
{
    if (const ClassTypeInfo *info = registry.find(name))
        return *info;
    // Thrown as a UsageError, so an unknown class ends with status 2 rather than 1.
    throw UsageError("unknown class: " + name + " (see 'larkspindle-cli classes')");
}

ToolSettings settingsFrom(const std::string &iniPath)
{
    const std::string folder = executableFolder();
    ToolSettings settings;
    // With no --settings path the settings come from the program's folder; a given path is read
    // instead, and the folder is still passed along.
    if (iniPath.empty())
        LoadSettings(settings, folder);
    else
        loadSettingsFrom(settings, iniPath, folder);
    return settings;
}

// The registry of a command that works on classes: the built-in ones, the
// folder "classes" beside the program, then each --classes path in order.
// Returns false, with each rejected file's message on err, when any file
// was rejected.
bool loadClasses(ClassRegistry &registry, const std::vector<std::string> &paths, std::ostream &err)
{
    // Rejections are collected rather than thrown, so every file is read and every bad one is
    // reported before the command stops.
    std::vector<std::string> rejections;
    registry.readClassesFolder(executableFolder(), rejections);
    for (const std::string &path : paths)
        registry.readDescriptions(path, rejections);
    for (const std::string &message : rejections)
        err << message << '\n';
    return rejections.empty();
}

int listClasses(const ClassRegistry &registry, std::ostream &out)
{
    for (const ClassTypeInfo *info : registry.classes())
        out << info->TypeName << '\n';
    return cli_exit::Done;
}

int printReport(const ClassRegistry &registry, const std::string &className, std::ostream &out)
{
    std::vector<std::string> lines;
    WriteTypeReport(classNamed(registry, className), lines);
    for (const std::string &line : lines)
        out << line << '\n';
    return cli_exit::Done;
}

SectionChoice sectionsFrom(const std::string &list)
{
    // Only the named sections are set: "events" alone gives properties and methods false.
    SectionChoice sections{false, false, false};
    std::size_t start = 0;
    // Using <= makes the text after the last comma a word too. For "properties,events" (17
    // characters) the first pass reads "properties" and sets start to 11; the second finds no
    // comma, reads "events" and sets start to 18, which ends the loop. An empty list or a trailing
    // comma yields an empty word, which throws.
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

struct GenerateOptions {
    std::string className;
    std::string rtfFile;
    std::string methodFile;
    std::string iniPath;
    std::vector<std::string> excluded;
    // The default when --sections is not given; capture_default_str shows it in the help.
    std::string sections = "properties,methods";
};

// The choice the Generate dialog would make with the named lines selected.
GenerationChoice choiceFrom(const GenerateOptions &options, const ClassTypeInfo &info)
{
    try {
        return choiceExcluding(info, options.excluded, sectionsFrom(options.sections));
    } catch (const UnknownExclusion &e) {
        // An exclusion that names no property or event becomes a usage error, status 2, and not an
        // internal error.
        throw UsageError(e.what());
    }
}

int generate(const ClassRegistry &registry, const GenerateOptions &options, std::ostream &err)
{
    const ClassTypeInfo &info = classNamed(registry, options.className);
    std::optional<std::string> methodFile;
    // An empty --methods value counts as none given: the answers then carry no method file.
    if (!options.methodFile.empty())
        methodFile = options.methodFile;
    PresetAnswers answers(methodFile, options.rtfFile, choiceFrom(options, info));

    const ToolSettings settings = settingsFrom(options.iniPath);
    GenerationTables tables;
    const GenerationResult run = runGeneration(tables, settings, info, "", answers);
    // Any end other than Written is reported as a class with nothing to write, with status 1.
    if (run.end != GenerationEnd::Written) {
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
        // Only the first '=' splits: "A=b=c" sets field A to "b=c". Without an '=', substr takes
        // the whole text as the name, and the check below rejects it.
        const auto equals = assignment.find('=');
        const std::string name = assignment.substr(0, equals);
        const HelpProjectField *field = projectFieldNamed(name);
        if (equals == std::string::npos || !field)
            throw UsageError("--set takes FIELD=VALUE with FIELD one of " + projectFieldNames() +
                             ": " + assignment);
        // Writes through the field's member pointer; when a field is set twice, the last --set
        // wins, and fields never set stay empty.
        project.*(field->field) = assignment.substr(equals + 1);
    }
    // Set after the assignments, so the project always names the file it is written to.
    project.ProjectFile = path;
    WriteHelpProjectFile(project, path);
    return cli_exit::Done;
}

int readProject(const std::string &path, std::ostream &out)
{
    HelpProject project;
    readHelpProjectFile(project, path);
    // ProjectFile is set from the path given, not from the file's text, and printed after the
    // table's fields.
    project.ProjectFile = path;
    for (const HelpProjectField &f : helpProjectFields)
        out << f.name << '=' << project.*(f.field) << '\n';
    out << "ProjectFile=" << project.ProjectFile << '\n';
    return cli_exit::Done;
}

int compileProject(const std::string &path, const std::string &iniPath, std::ostream &out,
                   std::ostream &err)
{
    const ToolSettings settings = settingsFrom(iniPath);
    const CompilerRunResult result = compileHelpProject(settings.HelpCompiler, path);
    // Only a Created outcome counts as success: its message goes to out with status 0, any other
    // to err with status 1.
    const bool ok = result.outcome == CompilerRunResult::Outcome::Created;
    (ok ? out : err) << result.message << '\n';
    return ok ? cli_exit::Done : cli_exit::Failed;
}

} // namespace

void cli_testing::failNextCommandWith(const char *what)
{
    g_injectedFault = what;
}

// A first argument that names no subcommand, with the ones there are.
std::optional<std::string> unknownSubcommand(const CLI::App &app, int argc, const char *const *argv)
{
    // With no arguments, or an option first, CLI11's own parsing reports the problem.
    if (argc < 2 || argv[1][0] == '-')
        return std::nullopt;
    std::string known;
    for (const CLI::App *sub : app.get_subcommands({})) {
        if (sub->get_name() == argv[1])
            return std::nullopt;
        // The known names, in the order the subcommands were added, for the message.
        known += (known.empty() ? "" : ", ") + sub->get_name();
    }
    // The argument is echoed with its control characters escaped, as every message built from user
    // text here is.
    return "unknown subcommand '" + ascii::escapeControls(argv[1]) + "'; the subcommands are " +
           known;
}

namespace {
bool g_leaveDataToExit = false;
}

void cli_process::leaveDataToExit()
{
    g_leaveDataToExit = true;
}

void cli_process::deferTeardown()
{
    // Without leaveDataToExit the process tears down as usual, with the caller waiting.
    if (g_leaveDataToExit)
        deferTeardownPastExit();
}

void cli_process::release(std::shared_ptr<const void> data)
{
    // When the flag is off the caller's reference is simply dropped here, and the data is freed
    // with its last owner.
    if (!g_leaveDataToExit)
        return;
    // Never destroyed: what it holds stays until the process ends.
    static auto *const kept = new std::vector<std::shared_ptr<const void>>;
    kept->push_back(std::move(data));
}

int runCli(int argc, const char *const *argv, std::ostream &out, std::ostream &err)
{
    CLI::App app{"Writes the sources of a help file for a component class.", "larkspindle-cli"};
    // Exactly one subcommand: none, or two, is a parse error and status 2.
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("larkspindle-cli ") + LARKSPINDLE_VERSION);

    // One list serves classes, report and generate; only one of them runs, so sharing it is
    // harmless.
    std::vector<std::string> classPaths;
    auto addClassesOption = [&classPaths](CLI::App *command) {
        command
            ->add_option("--classes", classPaths,
                         "Also read this class description file, or the *.classinfo files "
                         "of this folder (repeatable)")
            ->allow_extra_args(false);
    };

    auto *classes = app.add_subcommand("classes", "List the component classes");
    addClassesOption(classes);

    std::string className;
    auto *report = app.add_subcommand("report", "Print the type report of a class");
    report->add_option("CLASS", className, "Class name, as 'classes' lists it")->required();
    addClassesOption(report);

    GenerateOptions generation;
    auto *generateCommand =
        app.add_subcommand("generate", "Write the RTF topic file of a class, without dialogs");
    generateCommand->add_option("CLASS", generation.className, "Class name")->required();
    generateCommand->add_option("--rtf", generation.rtfFile, "The RTF file to write")->required();
    generateCommand->add_option("--methods", generation.methodFile,
                                "Method file (default: a run without methods)");
    // A settings file named on the command line must be there: a mistyped
    // name would quietly give the defaults.
    generateCommand
        ->add_option("--settings", generation.iniPath,
                     "Settings file (default: Larkspindle.Ini beside the program)")
        ->check(CLI::ExistingFile);
    generateCommand->add_option("--exclude", generation.excluded,
                                "Leave out this property or event (repeatable)");
    generateCommand
        ->add_option("--sections", generation.sections,
                     "Sections that get entries: a comma-separated subset of "
                     "properties,methods,events")
        ->capture_default_str();
    addClassesOption(generateCommand);

    // projectPath serves project-write, project-read and compile, as topicFile below serves check,
    // html and htmlhelp's file.
    std::string projectPath;
    std::vector<std::string> assignments;
    auto *projectWrite = app.add_subcommand("project-write", "Write a help project file");
    projectWrite->add_option("OUT", projectPath, "The .hpj file to write")->required();
    projectWrite->add_option("--set", assignments, "FIELD=VALUE; unset fields are empty");
    projectWrite->footer("FIELD is one of " + projectFieldNames() + ".");

    auto *projectRead = app.add_subcommand("project-read", "Print the fields of a help project");
    projectRead->add_option("IN", projectPath, "The .hpj file to read")->required();

    std::string iniPath;
    auto *compile = app.add_subcommand("compile", "Run the help compiler on a help project");
    compile->add_option("PROJECT", projectPath, "The .hpj file to compile")->required();
    compile
        ->add_option("--settings", iniPath,
                     "Settings file (default: Larkspindle.Ini beside the program)")
        ->check(CLI::ExistingFile);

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

    HtmlHelpOptions htmlHelp;
    std::string htmlHelpTitle;
    auto *htmlHelpCommand = app.add_subcommand(
        "htmlhelp", "Write the HTML Help project of an RTF topic file, and compile and check it");
    htmlHelpCommand->add_option("FILE", htmlHelp.file, "The RTF topic file")->required();
    htmlHelpCommand
        ->add_option("--out", htmlHelp.folder, "The folder to write into, created if missing")
        ->required();
    // The option is kept so that a --title given, even an empty one, can be told from no --title
    // at all.
    auto *titleOption = htmlHelpCommand->add_option(
        "--title", htmlHelpTitle, "The help file's title (default: the first topic's title)");
    htmlHelpCommand->add_flag("--compile", htmlHelp.compile,
                              "Run the HTML Help compiler and check the file it makes");
    htmlHelpCommand->add_option("--compiler", htmlHelp.compiler,
                                "The HTML Help compiler (default: the settings file's, else "
                                "chmcmd from PATH)");

    ImportOptions importing;
    auto *importCommand = app.add_subcommand(
        "import", "Write class descriptions from Object Pascal units, as Free Pascal's type "
                  "information lists the classes");
    importCommand->add_option("FILE", importing.files, "A unit whose classes are written")
        ->required();
    importCommand
        ->add_option("--out", importing.out, "The folder to write into, created if missing")
        ->required();
    importCommand->add_option("--units", importing.units,
                              "Look for used units in this folder too (repeatable)");
    importCommand->add_option("--includes", importing.includes,
                              "Look for include files in this folder too (repeatable)");
    importCommand->add_option("--define", importing.defines, "Define this symbol (repeatable)");
    importCommand->add_option("--mode", importing.mode, "The mode units start in")
        ->check(CLI::IsMember({"fpc", "objfpc", "delphi", "tp"}))
        ->capture_default_str();
    importCommand->add_option("--class", importing.classes,
                              "Write only this class (repeatable; letter case ignored)");
    importCommand->add_option("--templates", importing.templates,
                              "Also write the text templates and method files into this folder");
    importCommand->add_flag("--force", importing.force, "Replace files that exist");
    importCommand->add_flag("--opened", importing.listOpened,
                            "Print every file read, one a line, on standard output");

    // Checked before parsing, as CLI11 alone would report an unknown word without naming the
    // subcommands there are.
    if (const std::optional<std::string> unknown = unknownSubcommand(app, argc, argv)) {
        err << "larkspindle-cli: " << *unknown << '\n';
        return cli_exit::Usage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        // --help and --version also arrive as a ParseError, with CLI11's Success code: the text is
        // printed and the status is 0. Any other parse error gives status 2.
        const int code = app.exit(e, out, err);
        return code == static_cast<int>(CLI::ExitCodes::Success) ? cli_exit::Done : cli_exit::Usage;
    }

    try {
        // std::exchange clears the hook before throwing, so a later run in the same process is not
        // affected.
        if (const char *fault = std::exchange(g_injectedFault, ""); *fault != '\0')
            throw std::logic_error(fault);
        ClassRegistry registry(builtInClasses());
        // Reading description files is skipped for commands that never look at classes.
        const bool needsClasses = *classes || *report || *generateCommand;
        // A rejected description file stops the command with status 1 before anything is listed or
        // written.
        if (needsClasses && !loadClasses(registry, classPaths, err))
            return cli_exit::Failed;
        if (*classes)
            return listClasses(registry, out);
        if (*report)
            return printReport(registry, className, out);
        if (*generateCommand)
            return generate(registry, generation, err);
        if (*projectWrite)
            return writeProject(projectPath, assignments);
        if (*projectRead)
            return readProject(projectPath, out);
        if (*compile)
            return compileProject(projectPath, iniPath, out, err);
        if (*check)
            return checkTopicFile(topicFile, checkAsJson, out);
        if (*html)
            return exportTopicHtml(topicFile, htmlFolder, err);
        if (*htmlHelpCommand) {
            if (*titleOption)
                htmlHelp.title = htmlHelpTitle;
            // The settings file is read only when compiling without --compiler, and only for its
            // HTML Help compiler.
            if (htmlHelp.compile && htmlHelp.compiler.empty())
                htmlHelp.compilerSetting = settingsFrom("").HtmlHelpCompiler;
            return buildHtmlHelp(htmlHelp, err);
        }
        if (*importCommand)
            return importUnits(importing, out, err);
    } catch (const UsageError &e) {
        err << "larkspindle-cli: " << ascii::escapeControls(e.what()) << '\n';
        return cli_exit::Usage;
    } catch (const InOutError &e) {
        // A file name is printed only when the error carries one.
        if (!e.file().empty())
            err << ascii::escapeControls(e.file()) << ": ";
        err << e.what() << '\n';
        return cli_exit::Failed;
    } catch (const ProfileWriteError &e) {
        err << ascii::escapeControls(e.what()) << '\n';
        return cli_exit::Failed;
    } catch (const HelpProjectFieldError &e) {
        err << e.what() << '\n';
        return cli_exit::Failed;
    } catch (const InvalidTypeInformation &e) {
        err << e.what() << '\n';
        return cli_exit::Failed;
    } catch (const std::exception &e) {
        // Any other exception is a fault of the tool, not of its input.
        err << "larkspindle-cli: internal error: " << ascii::escapeControls(e.what()) << '\n';
        return cli_exit::Internal;
    }
    // Reached only when no subcommand check above matched, which the required subcommand leaves as
    // a usage error.
    return cli_exit::Usage;
}
