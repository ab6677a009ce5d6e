/*
 * Checks how tool settings are loaded from and saved to one settings file in a given folder.
 * LoadSettings fills keys the file lacks with defaults built from the folder. SaveSettings writes
 * the twelve keys under three sections and keeps the file's other sections, keys and comments.
 * fieldsOf lists the fields in the order their keys are written, so one comparison covers every
 * setting.
 */
#include "settings/Settings.h"
#include "platform/ProfileWriteError.h"
#include "platform/SafeWrite.h"
#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

std::vector<std::string> fieldsOf(const ToolSettings &s)
{
    return {s.HelpCompiler,        s.HtmlHelpCompiler, s.PropertyTemplate, s.MethodTemplate,
            s.DescriptionTemplate, s.PropertyListRtf,  s.PropertyPageRtf,  s.MethodListRtf,
            s.MethodPageRtf,       s.EventListRtf,     s.EventPageRtf,     s.MainPageRtf};
}

// Every field is different, so a value landing under the wrong key shows.
ToolSettings distinctSettings()
{
    ToolSettings s;
    s.HelpCompiler = "C:\\Tools\\helpc.exe";
    s.HtmlHelpCompiler = "/opt/fpc/chmcmd";
    s.PropertyTemplate = "p.txt";
    s.MethodTemplate = "m.txt";
    s.DescriptionTemplate = "d.txt";
    s.PropertyListRtf = "pl.rtf";
    s.PropertyPageRtf = "pp.rtf";
    s.MethodListRtf = "ml.rtf";
    s.MethodPageRtf = "mp.rtf";
    s.EventListRtf = "el.rtf";
    s.EventPageRtf = "ep.rtf";
    s.MainPageRtf = "main.rtf";
    return s;
}

// The file SaveSettings makes from distinctSettings when none exists: three sections with blank
// lines between them, CR LF line ends, and keys in fieldsOf order.
const std::string distinctSections = "[HELP COMPILER]\r\n"
                                     "Microsoft HelpWorkshop=C:\\Tools\\helpc.exe\r\n"
                                     "HTML Help compiler=/opt/fpc/chmcmd\r\n"
                                     "\r\n"
                                     "[TEMPLATES]\r\n"
                                     "Properties=p.txt\r\n"
                                     "Methods=m.txt\r\n"
                                     "Descriptions=d.txt\r\n"
                                     "\r\n"
                                     "[RTF TEMPLATES]\r\n"
                                     "Property List=pl.rtf\r\n"
                                     "Property Page=pp.rtf\r\n"
                                     "Method List=ml.rtf\r\n"
                                     "Method Page=mp.rtf\r\n"
                                     "Event List=el.rtf\r\n"
                                     "Event Page=ep.rtf\r\n"
                                     "Main Page=main.rtf\r\n";

TEST(Settings, DefaultsWithoutAFile)
{
    TempDir dir;
    const std::string f = dir.folder();
    ToolSettings s = distinctSettings();
    // With no file, loading overwrites every field: both compilers become empty, and each template
    // becomes the folder followed by its own .txt name.
    LoadSettings(s, f);
    EXPECT_EQ(fieldsOf(s),
              (std::vector<std::string>{
                  "", "", f + "property_template.txt", f + "method_template.txt",
                  f + "description_template.txt", f + "property_list.txt", f + "property_page.txt",
                  f + "method_list.txt", f + "method_page.txt", f + "event_list.txt",
                  f + "event_page.txt", f + "main_page.txt"}));
    // The folder is joined to the file name as it stands, with no separator added.
    EXPECT_EQ(settingsFilePath(f), f + "Larkspindle.Ini");
}

TEST(Settings, SaveCreatesTheThreeSectionsInOrderAndLoadsBack)
{
    TempDir dir;
    SaveSettings(distinctSettings(), dir.folder());
    EXPECT_EQ(readBytes(dir.file("Larkspindle.Ini")), distinctSections);

    ToolSettings loaded;
    LoadSettings(loaded, dir.folder());
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(distinctSettings()));
}

TEST(Settings, SavingTheDefaultsWritesEveryKey)
{
    TempDir dir;
    ToolSettings s;
    LoadSettings(s, dir.folder());
    SaveSettings(s, dir.folder());
    const std::string written = readBytes(dir.file("Larkspindle.Ini"));
    // rfind starting at 0 checks that the file begins with these bytes. Empty compiler values are
    // still written as keys.
    EXPECT_EQ(written.rfind("[HELP COMPILER]\r\nMicrosoft HelpWorkshop=\r\nHTML Help compiler=\r\n"
                            "\r\n[TEMPLATES]\r\n"
                            "Properties=" +
                                dir.folder() + "property_template.txt\r\n",
                            0),
              0u)
        << written;
    EXPECT_NE(written.find("\r\nMain Page=" + dir.folder() + "main_page.txt\r\n"),
              std::string::npos);
}

TEST(Settings, HandEditedValuesLoad)
{
    TempDir dir;
    // Section and key names match in any letter case. Blanks and tabs around names and values are
    // trimmed, enclosing quotes are dropped, and a line starting with a semicolon is skipped.
    dir.write("Larkspindle.Ini", "[help compiler]\r\n"
                                 "MICROSOFT HELPWORKSHOP = \t\"C:\\Program Files\\helpc.exe\" \r\n"
                                 "[templates]\r\n"
                                 "  PROPERTIES =  my props.txt\t\r\n"
                                 "methods=\r\n"
                                 "; Descriptions=commented.txt\r\n"
                                 "[Rtf Templates]\r\n"
                                 "main page='main.rtf'\r\n");
    ToolSettings s;
    LoadSettings(s, dir.folder());
    EXPECT_EQ(s.HelpCompiler, "C:\\Program Files\\helpc.exe");
    EXPECT_EQ(s.HtmlHelpCompiler, "") << "missing: chmcmd from PATH";
    EXPECT_EQ(s.PropertyTemplate, "my props.txt");
    EXPECT_EQ(s.MethodTemplate, "") << "present and empty is not the default";
    // Only a missing key falls back to its default; a commented-out line counts as missing.
    EXPECT_EQ(s.DescriptionTemplate, dir.folder() + "description_template.txt");
    EXPECT_EQ(s.MainPageRtf, "main.rtf");
    EXPECT_EQ(s.EventPageRtf, dir.folder() + "event_page.txt");
}

TEST(Settings, SaveKeepsWhatItDoesNotOwn)
{
    TempDir dir;
    dir.write("Larkspindle.Ini", "; my notes\r\n"
                                 "[USER]\r\n"
                                 "x=1\r\n"
                                 "\r\n"
                                 "[templates]\r\n"
                                 "PROPERTIES=old\r\n"
                                 "Extra=keep\r\n");
    SaveSettings(distinctSettings(), dir.folder());
    // The existing templates section keeps its name's case and its extra key. Its known key is
    // rewritten with the saved spelling, its missing keys follow its last line, and the sections
    // the file lacked are added at the end in their usual order.
    EXPECT_EQ(readBytes(dir.file("Larkspindle.Ini")),
              "; my notes\r\n"
              "[USER]\r\n"
              "x=1\r\n"
              "\r\n"
              "[templates]\r\n"
              "Properties=p.txt\r\n"
              "Extra=keep\r\n"
              "Methods=m.txt\r\n"
              "Descriptions=d.txt\r\n"
              "\r\n"
              "[HELP COMPILER]\r\n"
              "Microsoft HelpWorkshop=C:\\Tools\\helpc.exe\r\n"
              "HTML Help compiler=/opt/fpc/chmcmd\r\n"
              "\r\n"
              "[RTF TEMPLATES]\r\n"
              "Property List=pl.rtf\r\n"
              "Property Page=pp.rtf\r\n"
              "Method List=ml.rtf\r\n"
              "Method Page=mp.rtf\r\n"
              "Event List=el.rtf\r\n"
              "Event Page=ep.rtf\r\n"
              "Main Page=main.rtf\r\n");
}

TEST(Settings, PathsLoadBackWithoutEndBlanksOrEnclosingQuotes)
{
    TempDir dir;
    ToolSettings s = distinctSettings();
    s.HelpCompiler = "";
    s.PropertyTemplate = " leading blank.txt";
    s.MethodTemplate = "\"quoted.txt\"";
    s.EventPageRtf = "trailing blank.txt ";
    // A semicolon or an equals sign inside a value comes back unchanged.
    s.MainPageRtf = "a;b=c.rtf";
    SaveSettings(s, dir.folder());
    ToolSettings loaded;
    LoadSettings(loaded, dir.folder());

    ToolSettings expected = s;
    // Blanks at either end and enclosing double quotes are lost on loading, just as with
    // hand-edited files.
    expected.PropertyTemplate = "leading blank.txt";
    expected.MethodTemplate = "quoted.txt";
    expected.EventPageRtf = "trailing blank.txt";
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(expected));
}

std::string saveError(const ToolSettings &s, const std::string &folder)
{
    // Returns the message of the ProfileWriteError the save throws, or "no error" if it throws
    // none.
    return errorOf<ProfileWriteError>([&] { SaveSettings(s, folder); });
}

TEST(Settings, AFailingKeyEndsTheSaveWithTheKeysBeforeItWritten)
{
    TempDir dir;
    ToolSettings s = distinctSettings();
    s.MethodTemplate = "line\rbreak"; // the third key cannot be held
    // Keys are written in turn, so the save stops at the failing key. The error names the file,
    // and the keys before it stay on disk.
    EXPECT_EQ(saveError(s, dir.folder()), "Unable to write to " + dir.file("Larkspindle.Ini"));
    EXPECT_EQ(readBytes(dir.file("Larkspindle.Ini")),
              "[HELP COMPILER]\r\n"
              "Microsoft HelpWorkshop=C:\\Tools\\helpc.exe\r\n"
              "HTML Help compiler=/opt/fpc/chmcmd\r\n"
              "\r\n"
              "[TEMPLATES]\r\n"
              "Properties=p.txt\r\n");
}

TEST(Settings, AFailedWriteKeepsTheFile)
{
    TempDir dir;
    dir.write("Larkspindle.Ini", distinctSections);
    ToolSettings s = distinctSettings();
    s.HelpCompiler = "other.exe";

    // A failed write on an existing file leaves its bytes unchanged and gives the same message as
    // a failing key.
    safewrite_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(saveError(s, dir.folder()), "Unable to write to " + dir.file("Larkspindle.Ini"));
    EXPECT_EQ(readBytes(dir.file("Larkspindle.Ini")), distinctSections);

    // A folder that does not exist gives the same error, naming the path the file would have had.
    const std::string missing = dir.folder() + "gone/";
    EXPECT_EQ(saveError(s, missing), "Unable to write to " + missing + "Larkspindle.Ini");
}

} // namespace
