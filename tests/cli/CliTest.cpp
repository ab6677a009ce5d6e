/*
 * Tests the command-line tool, mostly in-process through runCliWith, by its exit status and its
 * two output texts. Status 0 is success, 1 a failure caused by the input or a file, 2 a usage
 * error, and cli_exit::Internal an unexpected exception. settingsWithTemplates writes a small
 * template set with a settings file naming it, and classFile builds class description text, so the
 * tests control every input. The last test starts the built program as a child process to see its
 * real output and exit code.
 */
#include "cli/Cli.h"
#include "CliRun.h"
#include "platform/ProgramOutput.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first 45 characters are the report's first two lines, 26 and 19 characters long. There are
// 40 lines, as in the desktop report, and the last 15 characters are Width: Integer with its line
// end.
TEST(Cli, ClassesAndReport)
{
    CliResult classes = runCliWith({"classes"});
    EXPECT_EQ(classes.status, 0);
    EXPECT_EQ(classes.out, "TNimboCheckBox\n");

    CliResult report = runCliWith({"report", "TNimboCheckBox"});
    EXPECT_EQ(report.status, 0);
    EXPECT_EQ(report.out.substr(0, 45), "Type Name: TNimboCheckBox\nType Kind: tkClass\n");
    EXPECT_EQ(std::count(report.out.begin(), report.out.end(), '\n'), 40);
    EXPECT_EQ(report.out.substr(report.out.size() - 15), "Width: Integer\n");
}

// Values are stored exactly: the leading space of " box.rtf" and the semicolon survive the round
// trip. project-read prints every field in a fixed order, with ProjectFile being the path that was
// read.
TEST(Cli, ProjectWriteAndReadRoundTrip)
{
    TempDir dir;
    const std::string path = dir.file("box.hpj");
    CliResult write = runCliWith({"project-write", path, "--set", "HelpTitle=Box Help", "--set",
                                  "MainWindowComment=a; b", "--set", "RtfFile= box.rtf"});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_NE(readBytes(path).find("\r\nTITLE=Box Help\r\n"), std::string::npos);

    CliResult read = runCliWith({"project-read", path});
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.out, "HelpFile=\nHelpTitle=Box Help\nRtfFile= box.rtf\nCopyrightDisplay=\n"
                        "CopyrightPrint=\nMainWindowTitle=\nMainWindowComment=a; b\n"
                        "PropertyWindowTitle=\nPropertyWindowComment=\nProjectFile=" +
                            path + "\n");
}

// The same settings path is rewritten between runs. An empty compiler name fails before anything
// is run. /bin/true exits 0 and is reported as success; /bin/false exits 1 and is reported as
// failure. Each outcome uses the desktop tool's message.
TEST(Cli, CompileSaysWhatTheDesktopToolSays)
{
    TempDir dir;
    const std::string ini = dir.write("tool.ini", "[HELP COMPILER]\r\nMicrosoft HelpWorkshop=\r\n");
    CliResult blank = runCliWith({"compile", dir.file("p.hpj"), "--settings", ini});
    EXPECT_EQ(blank.status, 1);
    EXPECT_EQ(blank.err, "Help Compiler name not valid !\n");

    dir.write("tool.ini", "[HELP COMPILER]\r\nMicrosoft HelpWorkshop=/bin/true\r\n");
    CliResult ok = runCliWith({"compile", dir.file("p.hpj"), "--settings", ini});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "Helpfile created successfully !\n");

    dir.write("tool.ini", "[HELP COMPILER]\r\nMicrosoft HelpWorkshop=/bin/false\r\n");
    CliResult failed = runCliWith({"compile", dir.file("p.hpj"), "--settings", ini});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "Creation of Helpfile failed !\n");
}

TEST(Cli, ProjectWriteSetsEachNamedField)
{
    TempDir dir;
    const std::string path = dir.file("all.hpj");
    std::vector<std::string> args = {"project-write", path};
    for (const char *assignment :
         {"HelpFile=f.hlp", "HelpTitle=t", "RtfFile=r.rtf", "CopyrightDisplay=cd",
          "CopyrightPrint=cp", "MainWindowTitle=mt", "MainWindowComment=mc",
          "PropertyWindowTitle=pt", "PropertyWindowComment=pc"})
        args.insert(args.end(), {"--set", assignment});
    CliResult write = runCliWith(args);
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(readBytes(path), "; Do NOT modify this file manually\r\n[OPTIONS]\r\n"
                               "COMPRESS=12 Hall Zeck\r\n"
                               "LCID=0x409 0x0 0x0 ; English (United States)\r\nREPORT=Yes\r\n"
                               "TITLE=t\r\nCOPYRIGHT=cd\r\nCITATION=cp\r\nHLP=f.hlp\r\n\r\n"
                               "[FILES]\r\nr.rtf\r\n\r\n[WINDOWS]\r\n"
                               "Props=\"pt\",(730,,300,),4,(r14876671),(r12632256),f2; pc\r\n"
                               "Main=\"mt\",,27904,,(r12632256),f2; mc\r\n");
}

// ProjectFile is not a field --set accepts. A missing input and an unwritable path give status 1,
// and a value holding a line end is refused with status 1.
TEST(Cli, ErrorsAndUsage)
{
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errStart;
    };
    const Case cases[] = {
        {{}, 2, "A subcommand is required"},
        {{"bogus"},
         2,
         "larkspindle-cli: unknown subcommand 'bogus'; the subcommands are classes, report, "
         "generate, project-write, project-read, compile, check, html, htmlhelp, import\n"},
        {{"compile", dir.file("x.hpj"), "--settings", dir.file("missing.ini")},
         2,
         "--settings: File does not exist: " + dir.file("missing.ini")},
        {{"report"}, 2, "CLASS is required"},
        {{"report", "TMissing"}, 2, "larkspindle-cli: unknown class: TMissing"},
        {{"report", "TNimboCheckBox", "--frobnicate"}, 2, ""},
        {{"project-write", dir.file("x.hpj"), "--set", "Colour=red"},
         2,
         "larkspindle-cli: --set takes FIELD=VALUE with FIELD one of HelpFile, HelpTitle, "
         "RtfFile, CopyrightDisplay, CopyrightPrint, MainWindowTitle, MainWindowComment, "
         "PropertyWindowTitle, PropertyWindowComment: Colour=red\n"},
        {{"project-write", dir.file("x.hpj"), "--set", "ProjectFile=y"},
         2,
         "larkspindle-cli: --set takes FIELD=VALUE"},
        {{"project-read", dir.file("missing.hpj")},
         1,
         dir.file("missing.hpj") + ": File not found\n"},
        {{"project-write", dir.file("no/such/dir.hpj")},
         1,
         dir.file("no/such/dir.hpj") + ": File not found\n"},
        {{"project-write", dir.file("x.hpj"), "--set", "HelpTitle=Nice\r\n[CONFIG]\r\nRun()"},
         1,
         "HelpTitle: a line end or Ctrl+Z cannot be stored in a help project file\n"},
    };
    // Only the start of err is compared, so any usage text after it may vary.
    for (const Case &c : cases) {
        CliResult run = runCliWith(c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args) << run.err;
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart)
            << testing::PrintToString(c.args);
        // For usage errors the text must not be empty, even where no start is given, as for the
        // unknown --frobnicate option.
        if (c.status == 2) {
            EXPECT_FALSE(run.err.empty()) << testing::PrintToString(c.args);
        }
    }
}

// Settings naming a template folder of the test's own.
std::string settingsWithTemplates(const TempDir &dir, const std::string &mainPage)
{
    // Each list template has four header lines, then the line repeated per entry, then blank
    // closing lines. The settings file names every template by its full path. The main page is a
    // parameter, so GenerateErrors can point it at a file that does not exist.
    dir.write("property_template.txt", "Caption                       The text.\r\n");
    dir.write("method_template.txt", "");
    dir.write("description_template.txt", "");
    dir.write("main_page.txt", "{\\rtf1 _CompName_\r\n");
    dir.write("property_list.txt", "PL\r\n\r\n\r\n\r\n* _PropName_\r\n\r\n\r\n\r\n\r\n");
    dir.write("method_list.txt", "ML\r\n\r\n\r\n\r\n* _MethodName_\r\n\r\n\r\n");
    dir.write("event_list.txt", "EL\r\n\r\n\r\n\r\n* _EventName_\r\n\r\n\r\n");
    dir.write("property_page.txt", "{P _PropName_: _PropDescription_\r\n");
    dir.write("method_page.txt", "{M _MethodName_\r\n");
    dir.write("event_page.txt", "{E _EventName_\r\n");
    const std::string f = dir.folder();
    return dir.write("tool.ini",
                     "[TEMPLATES]\r\nProperties=" + f + "property_template.txt\r\n" +
                         "Methods=" + f + "method_template.txt\r\n" + "Descriptions=" + f +
                         "description_template.txt\r\n" + "[RTF TEMPLATES]\r\nProperty List=" + f +
                         "property_list.txt\r\n" + "Property Page=" + f + "property_page.txt\r\n" +
                         "Method List=" + f + "method_list.txt\r\n" + "Method Page=" + f +
                         "method_page.txt\r\n" + "Event List=" + f + "event_list.txt\r\n" +
                         "Event Page=" + f + "event_page.txt\r\n" + "Main Page=" + mainPage +
                         "\r\n");
}

// Only properties and events are written, with Tag and OnKeyUp left out, so OnKeyDown, OnKeyPress
// and OnMouseDown follow one another. No method pages appear without --methods. The file ends with
// the 9 characters \par }} followed by CR LF.
TEST(Cli, GenerateWritesTheChosenSections)
{
    TempDir dir;
    const std::string ini = settingsWithTemplates(dir, dir.file("main_page.txt"));
    const std::string rtf = dir.file("out.rtf");
    CliResult run =
        runCliWith({"generate", "TNimboCheckBox", "--rtf", rtf, "--settings", ini, "--sections",
                    "properties,events", "--exclude", "Tag", "--exclude", "OnKeyUp"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string out = readBytes(rtf);
    const std::string start = "{\\rtf1 TNimboCheckBox\r\nPL\r\n\r\n\r\n\r\n* Alignment\r\n";
    EXPECT_EQ(out.substr(0, start.size()), start);
    EXPECT_NE(out.find("{P Caption: The text.\r\n"), std::string::npos);
    EXPECT_EQ(out.find("* Tag\r\n"), std::string::npos);
    EXPECT_NE(out.find("* OnKeyDown\r\n* OnKeyPress\r\n* OnMouseDown\r\n"), std::string::npos);
    EXPECT_EQ(out.find("{M "), std::string::npos) << "no methods without --methods";
    EXPECT_EQ(out.substr(out.size() - 9), "\\par }}\r\n");
}

// Each case adds options to the same base command. With no extras, the missing main page fails
// with status 1, and a missing methods file fails the same way. An unknown --exclude name and an
// unknown section are usage errors.
TEST(Cli, GenerateErrors)
{
    TempDir dir;
    const std::string ini = settingsWithTemplates(dir, dir.file("missing_main_page.txt"));
    const std::string rtf = dir.file("out.rtf");
    struct Case {
        std::vector<std::string> extra;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{}, 1, dir.file("missing_main_page.txt") + ": File not found\n"},
        {{"--methods", dir.file("none.txt")}, 1, dir.file("none.txt") + ": File not found\n"},
        {{"--exclude", "Colour"},
         2,
         "larkspindle-cli: TNimboCheckBox has no property or event named Colour\n"},
        {{"--sections", "properties,pages"}, 2, "larkspindle-cli: --sections takes"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"generate", "TNimboCheckBox", "--rtf",
                                         rtf,        "--settings",     ini};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.extra);
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << testing::PrintToString(c.extra);
    }
    EXPECT_EQ(runCliWith({"generate", "TNimboCheckBox"}).status, 2) << "--rtf is required";
}

// The file of a failed input or output is named; a name with control
// characters cannot break the message's line.
TEST(Cli, FileErrorsNameTheirFile)
{
    // A missing folder in the output path is reported as File not found with the path. In the
    // second name, the escape byte is shown as \x1B and the newline as \x0A, so the message stays
    // on one line.
    TempDir dir;
    const std::string rtf = dir.file("no/dir/a.rtf");
    CliResult run = runCliWith({"generate", "TNimboCheckBox", "--rtf", rtf});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, rtf + ": File not found\n");
    CliResult odd = runCliWith({"project-read", dir.file("a\x1b[2Jb\nc.hpj")});
    EXPECT_EQ(odd.status, 1);
    EXPECT_EQ(odd.err, dir.file("a\\x1B[2Jb\\x0Ac.hpj") + ": File not found\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.hpj")));
}

// An exception that is not one of the tool's errors is a fault of the tool,
// told apart from a failure that the input caused.
TEST(Cli, AnyOtherExceptionIsAnInternalError)
{
    // The injected failure makes the next command throw with this text. The tool prints it as an
    // internal error with its own status, and the following run shows the failure applies to one
    // command only.
    cli_testing::failNextCommandWith("basic_string_view::substr");
    CliResult run = runCliWith({"classes"});
    EXPECT_EQ(run.status, cli_exit::Internal);
    EXPECT_EQ(run.err, "larkspindle-cli: internal error: basic_string_view::substr\n");
    EXPECT_EQ(runCliWith({"classes"}).status, 0) << "one command only";
}

TEST(Cli, ExplainsItself)
{
    const CliResult version = runCliWith({"--version"});
    EXPECT_EQ(version.status, 0);
    // LARKSPINDLE_VERSION is a string literal joined to the text at compile time.
    EXPECT_EQ(version.out, "larkspindle-cli " LARKSPINDLE_VERSION "\n");
    const CliResult help = runCliWith({"project-write", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("FIELD is one of HelpFile, HelpTitle, RtfFile, CopyrightDisplay, "
                            "CopyrightPrint, MainWindowTitle, MainWindowComment, "
                            "PropertyWindowTitle, PropertyWindowComment."),
              std::string::npos)
        << help.out;
}

// Each listed subcommand answers --help with status 0 and a usage line that names it.
TEST(Cli, EverySubcommandHasHelp)
{
    for (const char *sub :
         {"classes", "report", "generate", "project-write", "project-read", "compile"}) {
        CliResult run = runCliWith({sub, "--help"});
        EXPECT_EQ(run.status, 0) << sub;
        EXPECT_NE(run.out.find(std::string("Usage: larkspindle-cli ") + sub), std::string::npos)
            << sub;
    }
}

std::string classFile(const std::string &typeName, const std::string &properties)
{
    return "[Class]\r\nTypeName=" + typeName + "\r\nUnitName=Gauges\r\nInstanceSize=64\r\n" +
           "Parents=TGraphicControl, TControl\r\n[Properties]\r\n" + properties;
}

// The built-in class comes first, then the --classes arguments in command-line order. A folder's
// files come in name order, a.classinfo (TKnob) before b.classinfo (TDial). A file named directly
// is read whatever its extension. Class names match in any case, and a described class is known
// only in a run that names its file.
TEST(CliClasses, FilesAndFoldersInCommandLineOrder)
{
    TempDir dir;
    const std::string file = dir.write("gauge.txt", classFile("TGauge", "Value=Integer\r\n"));
    std::filesystem::create_directory(dir.file("more"));
    dir.write("more/b.classinfo", classFile("TDial", ""));
    dir.write("more/a.classinfo", classFile("TKnob", ""));

    CliResult run = runCliWith({"classes", "--classes", dir.file("more"), "--classes", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "TNimboCheckBox\nTKnob\nTDial\nTGauge\n");
    EXPECT_EQ(run.err, "");

    CliResult report = runCliWith({"report", "--classes", file, "tgauge"});
    EXPECT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(report.out, "Type Name: TGauge\nType Kind: tkClass\nSize: 64 bytes\n"
                          "Defined in: Gauges.pas\n\n=== Parent classes ===\nTGraphicControl\n"
                          "TControl\n\n=== Properties (1) ===\nValue: Integer\n");
    EXPECT_EQ(runCliWith({"report", "tnimbocheckbox"}).status, 0)
        << "built-in ones too, in any case";
    EXPECT_EQ(runCliWith({"report", "TGauge"}).status, 2) << "read only when named";
}

TEST(CliClasses, RejectedFilesStopTheCommand)
{
    TempDir dir;
    const std::string good = dir.write("good.classinfo", classFile("TGauge", "Flat=Boolean\r\n"));
    const std::string sameName = dir.write("box.classinfo", classFile("TNIMBOCHECKBOX", ""));
    const std::string broken = dir.write("broken.txt", classFile("TDial", "Flat=\r\n"));
    const std::string missing = dir.file("missing.classinfo");
    const std::string rtf = dir.file("out.rtf");

    for (const std::vector<std::string> &command :
         {std::vector<std::string>{"classes"}, std::vector<std::string>{"report", "TGauge"},
          std::vector<std::string>{"generate", "TGauge", "--rtf", rtf}}) {
        std::vector<std::string> args = command;
        for (const std::string &path : {good, sameName, missing, broken}) {
            args.push_back("--classes");
            args.push_back(path);
        }
        CliResult run = runCliWith(args);
        EXPECT_EQ(run.status, 1) << command[0];
        EXPECT_EQ(run.out, "") << command[0];
        EXPECT_EQ(run.err, sameName + ": line 2: class TNIMBOCHECKBOX is already known\n" +
                               missing + ": line 0: File not found\n" + broken +
                               ": line 7: empty type name\n")
            << command[0];
    }
    EXPECT_FALSE(std::filesystem::exists(rtf)) << "the generation did not run";

    CliResult folder = runCliWith({"classes", "--classes", dir.path()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, dir.path() + "/box.classinfo: line 2: class TNIMBOCHECKBOX is already "
                                       "known\n");
}

// --classes is a usage error for the commands that do not work on classes.
TEST(CliClasses, OnlyTheCommandsOnClassesTakeThem)
{
    TempDir dir;
    const std::string hpj = dir.file("p.hpj");
    EXPECT_EQ(runCliWith({"project-write", hpj, "--classes", dir.path()}).status, 2);
    EXPECT_EQ(runCliWith({"project-read", hpj, "--classes", dir.path()}).status, 2);
    EXPECT_EQ(runCliWith({"compile", hpj, "--classes", dir.path()}).status, 2);
}

// The 60-character property is excluded by its first 50 characters, the name as the Generate
// dialog lists it, so the property list ends after Caption and Value. OnChange stays and OnClick
// is left out.
TEST(CliClasses, GenerateADescribedClass)
{
    TempDir dir;
    const std::string ini = settingsWithTemplates(dir, dir.file("main_page.txt"));
    const std::string longName(60, 'L');
    const std::string file =
        dir.write("gauge.classinfo",
                  classFile("TGauge", "Caption=String\r\nValue=Integer, tkInteger\r\n" + longName +
                                          "=Byte\r\nOnChange=TNotifyEvent, tkMethod\r\n"
                                          "OnClick=TNotifyEvent, tkMethod\r\n"));
    const std::string rtf = dir.file("out.rtf");
    CliResult run = runCliWith({"generate", "tgauge", "--classes", file, "--rtf", rtf, "--settings",
                                ini, "--sections", "properties,events", "--exclude",
                                longName.substr(0, 50), "--exclude", "OnClick"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string start = "{\\rtf1 TGauge\r\nPL\r\n\r\n\r\n\r\n* Caption\r\n* Value\r\n\r\n";
    EXPECT_EQ(readBytes(rtf).substr(0, start.size()), start)
        << "the name cut as the dialog lists it excludes the property";
    EXPECT_NE(readBytes(rtf).find("* OnChange\r\n\r\n"), std::string::npos);
    EXPECT_EQ(readBytes(rtf).find("OnClick"), std::string::npos);
}

} // namespace

// Only the tool's own process leaves its data to the system at exit; run
// inside another program, as here, it frees what it is done with.
TEST(Cli, DataIsFreedWhereTheToolRunsInsideAnotherProgram)
{
    // release takes the only shared_ptr. The expired weak_ptr shows the string was freed, not left
    // for the process exit.
    auto data = std::make_shared<std::string>("units");
    const std::weak_ptr<std::string> watch = data;
    cli_process::release(std::move(data));
    EXPECT_TRUE(watch.expired());
}

// The program itself, as a build script runs it: an import's output and exit
// status reach the caller whole, however the program ends.
TEST(CliProgram, AnImportsOutputAndStatusReachTheCaller)
{
    // The program runs inside the temporary folder. The first import writes
    // classes/TShape.classinfo, prints only the unit's path and a newline, and exits 0. A second
    // import finds the file, writes nothing and exits 1.
    const TempDir dir;
    const std::string unit = dir.write("shapes.pas", "unit Shapes;\ninterface\n{$M+}\ntype\n"
                                                     "  TShape = class\n  private\n"
                                                     "    FWidth: Integer;\n  published\n"
                                                     "    property Width: Integer read FWidth;\n"
                                                     "  end;\nimplementation\nend.\n");
    const std::vector<std::string> import{"import", unit, "--out", dir.file("classes"), "--opened"};
    const ProgramOutput first = runInFolder(LARK_CLI_PROGRAM, import, dir.path());
    EXPECT_EQ(first.exitCode, 0u) << first.output;
    EXPECT_EQ(first.output, unit + "\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("classes/TShape.classinfo")));

    const ProgramOutput again = runInFolder(LARK_CLI_PROGRAM, import, dir.path());
    EXPECT_EQ(again.exitCode, 1u);
    EXPECT_NE(again.output.find("TShape.classinfo exists; nothing was written"), std::string::npos)
        << again.output;
}
