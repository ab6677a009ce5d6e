// A class imported with its templates and method file generates its whole
// help: no file typed by hand, every description from the source's comments,
// and a topic file that checks clean.
#include "LclFolders.h"
#include "cli/CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Settings whose text templates are the imported ones and whose RTF
// templates are the shipped ones.
std::string settingsFor(const TempDir &dir, const std::string &templates)
{
    // The shipped template folder is joined to file names with no separator added, unlike the
    // imported one, which gets "/".
    const std::string rtf = std::string(LARK_TEMPLATE_FOLDER);
    // The settings are written as tool.ini in the temp folder, and its path is returned for
    // --settings.
    return dir.write("tool.ini",
                     "[TEMPLATES]\r\nProperties=" + templates + "/property_template.txt\r\n" +
                         "Methods=" + templates + "/method_template.txt\r\n" +
                         "Descriptions=" + templates + "/description_template.txt\r\n" +
                         "[RTF TEMPLATES]\r\nProperty List=" + rtf + "property_list.txt\r\n" +
                         "Property Page=" + rtf + "property_page.txt\r\n" + "Method List=" + rtf +
                         "method_list.txt\r\n" + "Method Page=" + rtf + "method_page.txt\r\n" +
                         "Event List=" + rtf + "event_list.txt\r\n" + "Event Page=" + rtf +
                         "event_page.txt\r\n" + "Main Page=" + rtf + "main_page.txt\r\n");
}

// Imports, generates every section and checks the topic file.
std::string generateChecked(const TempDir &dir, const std::string &className,
                            std::vector<std::string> importArgs, const std::string &methodFile)
{
    // "import" goes first, then the caller's files and folder options, then the output folders and
    // --class.
    importArgs.insert(importArgs.begin(), "import");
    importArgs.insert(importArgs.end(), {"--out", dir.file("classes"), "--templates",
                                         dir.file("help"), "--class", className});
    const CliResult imported = runCliWith(importArgs);
    EXPECT_EQ(imported.status, 0) << imported.err;
    const std::string rtf = dir.file("help.rtf");
    // The method file written by the import is passed back in through --methods, so no file is
    // typed by hand.
    const CliResult generated =
        runCliWith({"generate", className, "--rtf", rtf, "--settings",
                    settingsFor(dir, dir.file("help")), "--methods", dir.file("help/" + methodFile),
                    "--classes", dir.file("classes"), "--sections", "properties,methods,events"});
    EXPECT_EQ(generated.status, 0) << generated.err;
    // check must exit 0 on the generated file. Its output is streamed only when it fails.
    const CliResult checked = runCliWith({"check", rtf});
    EXPECT_EQ(checked.status, 0) << checked.out;
    return readBytes(rtf);
}

TEST(ImportedHelp, ExampleUnitGeneratesItsWholeHelp)
{
    TempDir dir;
    const std::string rtf = generateChecked(
        dir, "TSampleGauge", {std::string(LARK_EXAMPLES) + "/samplegauge.pas"}, "samplegauge.txt");
    // No "Description of " may appear anywhere in the topic file; a single fallback text would
    // fail the test.
    EXPECT_EQ(rtf.find("Description of "), std::string::npos);
    for (const char *text :
         {"A gauge that shows the progress of a task as a bar, a pie or a percentage.",
          "The value of a finished task.", "The text shown on the control.",
          "Adds Amount to Progress, stopping at MaxValue.", "Sets Progress back to 0."})
        EXPECT_NE(rtf.find(text), std::string::npos) << text;
    // Each method appears as its heading line followed by its comment line, in CRLF.
    EXPECT_EQ(readBytes(dir.file("help/samplegauge.txt")),
              "procedure AddProgress(Amount: Cardinal);\r\n"
              "Adds Amount to Progress, stopping at MaxValue.\r\n"
              "function PercentDone: Integer;\r\n"
              "The progress as a whole percentage of MaxValue.\r\n"
              "procedure Reset;\r\nSets Progress back to 0.\r\n");
}

TEST(ImportedHelp, LclClassChecksClean)
{
    if (!std::filesystem::exists(lcl::LazarusSource + "/lcl/stdctrls.pp"))
        GTEST_SKIP() << "the Debian package lazarus-src-2.2 is not installed "
                        "(scripts/install-deps.sh --tests installs it)";
    const pascal::ImportSettings folders = lcl::settings();
    // Every unit and include folder is passed as its own --units or --includes option.
    std::vector<std::string> args{lcl::LazarusSource + "/lcl/stdctrls.pp"};
    for (const std::string &folder : folders.unitFolders)
        args.insert(args.end(), {"--units", folder});
    for (const std::string &folder : folders.includeFolders)
        args.insert(args.end(), {"--includes", folder});
    TempDir dir;
    const std::string rtf = generateChecked(dir, "TCheckBox", args, "checkbox.txt");
    // The event name must appear in the generated help.
    EXPECT_NE(rtf.find("OnEditingDone"), std::string::npos);
}

} // namespace
