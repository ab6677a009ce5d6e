/*
 * Checks writing a help project to its text file and reading it back. helpProjectFileBytes builds
 * a fixed sixteen-line layout. WriteHelpProjectFile puts those bytes on disk in place of the old
 * file, or leaves that file whole when anything fails. readHelpProjectFile fills a project from a
 * file, keeping the caller's ProjectFile. Round trips show which values survive, which lose
 * characters and which grow on each pass.
 */
#include "project/HelpProjectFile.h"
#include "platform/InOutError.h"
#include "platform/SafeWrite.h"
#include "project/HelpProjectFields.h"
#include "support/ErrorOf.h"
#include "support/PipesAndDevices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Ten fields in one vector, so one comparison covers a whole project and a failure shows each
// value.
std::vector<std::string> fieldsOf(const HelpProject &p)
{
    return {p.HelpFile,          p.HelpTitle,           p.RtfFile,
            p.CopyrightDisplay,  p.CopyrightPrint,      p.MainWindowTitle,
            p.MainWindowComment, p.PropertyWindowTitle, p.PropertyWindowComment,
            p.ProjectFile};
}

HelpProject filledProject()
{
    HelpProject p;
    p.HelpFile = "C:\\Help\\nimbo.hlp";
    p.HelpTitle = "Nimbo Components";
    p.RtfFile = "C:\\Help\\nimbo.rtf";
    p.CopyrightDisplay = "Copyright (c) Nimbo";
    p.CopyrightPrint = "From the Nimbo help";
    p.MainWindowTitle = "Nimbo Help";
    p.MainWindowComment = "the main window";
    p.PropertyWindowTitle = "Properties";
    p.PropertyWindowComment = "the property list";
    p.ProjectFile = "C:\\Help\\nimbo.hpj";
    return p;
}

// What helpProjectFileBytes gives for filledProject. Every line ends in CR LF, a window line
// quotes its title and puts its comment after "; ", and the RTF file stands alone after [FILES].
const std::string filledBytes =
    "; Do NOT modify this file manually\r\n"
    "[OPTIONS]\r\n"
    "COMPRESS=12 Hall Zeck\r\n"
    "LCID=0x409 0x0 0x0 ; English (United States)\r\n"
    "REPORT=Yes\r\n"
    "TITLE=Nimbo Components\r\n"
    "COPYRIGHT=Copyright (c) Nimbo\r\n"
    "CITATION=From the Nimbo help\r\n"
    "HLP=C:\\Help\\nimbo.hlp\r\n"
    "\r\n"
    "[FILES]\r\n"
    "C:\\Help\\nimbo.rtf\r\n"
    "\r\n"
    "[WINDOWS]\r\n"
    "Props=\"Properties\",(730,,300,),4,(r14876671),(r12632256),f2; the property list\r\n"
    "Main=\"Nimbo Help\",,27904,,(r12632256),f2; the main window\r\n";

TEST(HelpProjectWriter, WritesTheSixteenLines)
{
    HelpProject empty;
    NewHelpProject(empty);
    // Empty fields still give all sixteen lines: each key has nothing after its equals sign, and
    // each window comment is empty after its "; ".
    EXPECT_EQ(helpProjectFileBytes(empty),
              "; Do NOT modify this file manually\r\n"
              "[OPTIONS]\r\n"
              "COMPRESS=12 Hall Zeck\r\n"
              "LCID=0x409 0x0 0x0 ; English (United States)\r\n"
              "REPORT=Yes\r\n"
              "TITLE=\r\n"
              "COPYRIGHT=\r\n"
              "CITATION=\r\n"
              "HLP=\r\n"
              "\r\n"
              "[FILES]\r\n"
              "\r\n"
              "\r\n"
              "[WINDOWS]\r\n"
              "Props=\"\",(730,,300,),4,(r14876671),(r12632256),f2; \r\n"
              "Main=\"\",,27904,,(r12632256),f2; \r\n");
    EXPECT_EQ(helpProjectFileBytes(filledProject()), filledBytes);

    HelpProject blanks = filledProject();
    blanks.HelpTitle = "  ";
    // The writer trims nothing, so a title of two blanks is written as two blanks.
    EXPECT_NE(helpProjectFileBytes(blanks).find("\r\nTITLE=  \r\n"), std::string::npos)
        << "values are written as they stand";
}

TEST(HelpProjectWriter, ReplacesTheWholeFile)
{
    TempDir dir;
    // The old file is longer than the new bytes, so any old tail left behind would show in the
    // comparison.
    auto path = dir.write("nimbo.hpj", "[OPTIONS]\r\nOLD=1\r\n[FILES]\r\na.rtf\r\nb.rtf\r\n"
                                       "much longer old content than the new file has\r\n"
                                       "much longer old content than the new file has\r\n"
                                       "much longer old content than the new file has\r\n"
                                       "much longer old content than the new file has\r\n"
                                       "much longer old content than the new file has\r\n"
                                       "much longer old content than the new file has\r\n");
    WriteHelpProjectFile(filledProject(), path);
    EXPECT_EQ(readBytes(path), filledBytes);
}

TEST(HelpProjectWriter, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    auto path = dir.write("nimbo.hpj", filledBytes);
    HelpProject other;
    NewHelpProject(other);

    // The next write fails as if the disk were full; the message names that condition, and the old
    // bytes stay in place.
    safewrite_testing::failNextWriteWith(ENOSPC);
    EXPECT_EQ(errorOf<InOutError>([&] { WriteHelpProjectFile(other, path); }), "Disk full");
    EXPECT_EQ(readBytes(path), filledBytes);

    // A directory at the path gives access denied, and a path inside a missing folder gives file
    // not found.
    std::filesystem::create_directory(dir.file("folder.hpj"));
    EXPECT_EQ(errorOf<InOutError>([&] { WriteHelpProjectFile(other, dir.file("folder.hpj")); }),
              "File access denied");
    EXPECT_EQ(errorOf<InOutError>([&] { WriteHelpProjectFile(other, dir.file("gone/x.hpj")); }),
              "File not found");
}

// A line end in a field would start a section of its own, whose macros the
// help viewer runs: such a value is refused, naming its field, and the file
// stays as it was.
TEST(HelpProjectWriter, RefusesValuesThatWouldBreakTheirLine)
{
    TempDir dir;
    auto path = dir.write("nimbo.hpj", filledBytes);
    // Each listed field is tried with CR, LF and Ctrl+Z in turn, and the field's name from the
    // table heads the message.
    for (const HelpProjectField &field : helpProjectFields) {
        for (const char *bad : {"\r", "\n", "\x1a"}) {
            HelpProject project = filledProject();
            // field.field is a pointer to a string member of HelpProject, so only the field under
            // test is set.
            project.*(field.field) = std::string("Nice") + bad + "[CONFIG]";
            EXPECT_EQ(errorOf<HelpProjectFieldError>([&] { WriteHelpProjectFile(project, path); }),
                      std::string(field.name) +
                          ": a line end or Ctrl+Z cannot be stored in a help project file");
        }
    }
    // No refused write touched the file.
    EXPECT_EQ(readBytes(path), filledBytes);
}

// Values that differ from filledProject, so a field the reader leaves alone is easy to spot.
HelpProject previousProject()
{
    HelpProject p;
    p.HelpFile = "prev.hlp";
    p.HelpTitle = "prev title";
    p.RtfFile = "previous.rtf";
    p.CopyrightDisplay = "prev display";
    p.CopyrightPrint = "prev print";
    p.MainWindowTitle = "prev main";
    p.MainWindowComment = "prev main comment";
    p.PropertyWindowTitle = "prev props";
    p.PropertyWindowComment = "prev props comment";
    p.ProjectFile = "opened.hpj";
    return p;
}

// Writes the bytes to a file in a fresh folder and reads them over previousProject.
HelpProject readFile(const std::string &bytes)
{
    TempDir dir;
    auto path = dir.write("p.hpj", bytes);
    HelpProject p = previousProject();
    readHelpProjectFile(p, path);
    return p;
}

TEST(HelpProjectReader, WrittenFilesComeBack)
{
    struct Case {
        const char *name;
        std::function<void(HelpProject &)> written;
        std::function<void(HelpProject &)> readBack; // applied to what was written
        bool settles = true; // reading and writing again changes nothing more
    };
    const auto same = [](HelpProject &) {};
    const std::string propsFixed = ",(730,,300,),4,(r14876671),(r12632256),f2; ";
    const Case cases[] = {
        {"filled", same, same},
        {"all empty", [](HelpProject &p) { NewHelpProject(p); }, same},
        {"blanks kept in the RTF file", [](HelpProject &p) { p.RtfFile = "  my file.rtf \t"; },
         same},
        {"semicolons, equals and leading comment blanks",
         [](HelpProject &p) {
             p.HelpTitle = "A; B = C";
             p.MainWindowComment = "  x; y";
             p.PropertyWindowTitle = "it's";
         },
         same},
        {"blanks at the ends of option values are lost",
         [](HelpProject &p) {
             // The writer keeps blanks at the ends, but the reader trims them from option values.
             p.HelpTitle = "  Nimbo  ";
             p.CopyrightDisplay = "\t(c)\t";
         },
         [](HelpProject &p) {
             p.HelpTitle = "Nimbo";
             p.CopyrightDisplay = "(c)";
         }},
        {"enclosing quotes are lost",
         [](HelpProject &p) {
             p.HelpFile = "\"nimbo.hlp\"";
             p.CopyrightPrint = "'print'";
         },
         [](HelpProject &p) {
             p.HelpFile = "nimbo.hlp";
             p.CopyrightPrint = "print";
         }},
        {"blanks at the end of a comment are lost",
         [](HelpProject &p) { p.MainWindowComment = "main  "; },
         [](HelpProject &p) { p.MainWindowComment = "main"; }},
        {"a double quote cuts a title", [](HelpProject &p) { p.MainWindowTitle = "say \"hi\""; },
         [](HelpProject &p) { p.MainWindowTitle = "say "; }},
        {"a semicolon in a title starts the comment",
         [](HelpProject &p) { p.PropertyWindowTitle = "a;b"; },
         [&](HelpProject &p) {
             // The comment starts at the first semicolon on the line, even inside the quotes. It
             // takes in the end of the title, the closing quote and the fixed window settings, so
             // each write and read makes it longer.
             p.PropertyWindowComment = "b\"" + propsFixed + "the property list";
         },
         false},
        {"a comment ending in a double quote encloses the value",
         [](HelpProject &p) { p.PropertyWindowComment = "say \"hi\""; },
         [&](HelpProject &p) {
             // Here the whole value after the equals sign begins and ends with a double quote, and
             // it is unwrapped first. The title is then what lies between the two quotes left,
             // fixed settings included, and the comment keeps only one quote.
             p.PropertyWindowTitle = propsFixed + "say ";
             p.PropertyWindowComment = "say \"hi";
         },
         false},
    };
    for (const Case &c : cases) {
        HelpProject written = filledProject();
        c.written(written);
        HelpProject expected = written;
        c.readBack(expected);
        expected.ProjectFile = "opened.hpj"; // the caller's, never the file's

        HelpProject read = readFile(helpProjectFileBytes(written));
        EXPECT_EQ(fieldsOf(read), fieldsOf(expected)) << c.name;

        // Writing what was read and reading it again shows whether the losses stop after one pass.
        HelpProject again = readFile(helpProjectFileBytes(read));
        if (c.settles)
            EXPECT_EQ(fieldsOf(again), fieldsOf(read)) << c.name << ": a second round";
        else
            EXPECT_NE(fieldsOf(again), fieldsOf(read)) << c.name << ": grows with each round";
    }
}

TEST(HelpProjectReader, TheRtfFileIsTheLineAfterTheFilesLine)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::string rtfFile;
    };
    // The files line must be exactly the name, in any letter case: a blank, an indent or a comment
    // around it keeps the line from counting. The next line, whatever it holds, becomes the RTF
    // file. With no next line the field is empty, and with no files line the previous value stays.
    const Case cases[] = {
        {"capitals", "[FILES]\r\nx.rtf\r\n", "x.rtf"},
        {"small letters, blanks kept", "[files]\r\n  x y.rtf \r\n", "  x y.rtf "},
        {"mixed case, CR line ends", "; c\r[FiLeS]\rnext.rtf\r", "next.rtf"},
        {"blank after the name", "[FILES] \r\nx.rtf\r\n", "previous.rtf"},
        {"comment after the name", "[FILES];c\r\nx.rtf\r\n", "previous.rtf"},
        {"indented", " [FILES]\r\nx.rtf\r\n", "previous.rtf"},
        {"no files line", "[OPTIONS]\r\nTITLE=t\r\n", "previous.rtf"},
        {"empty file", "", "previous.rtf"},
        {"last line without end", "[OPTIONS]\r\n[FILES]", ""},
        {"last line", "[FILES]\r\n", ""},
        {"empty next line", "[FILES]\r\n\r\nx.rtf\r\n", ""},
        {"first files line wins", "[FILES]\r\na.rtf\r\n[files]\r\nb.rtf\r\n", "a.rtf"},
        {"next line taken whatever it is", "[FILES]\r\n[WINDOWS]\r\n", "[WINDOWS]"},
        {"lone LF stays in the line", "[FILES]\r\nx.rtf\ny.rtf\r\n", "x.rtf\ny.rtf"},
        {"after a Ctrl+Z", "\x1a[FILES]\r\nx.rtf\r\n", "previous.rtf"},
    };
    // Lines end at CR LF or at a lone CR, but a lone LF stays inside its line. Of two files lines,
    // only the first counts.
    for (const Case &c : cases)
        EXPECT_EQ(readFile(c.bytes).RtfFile, c.rtfFile) << c.name;
}

TEST(HelpProjectReader, OtherLayoutsEmptyWhatTheyLack)
{
    // Key and section names match in any letter case, and blanks around a value are trimmed. A
    // title whose opening quote is never closed runs to the end of the line.
    HelpProject p = readFile("[options]\r\n"
                             "hlp = h.hlp \r\n"
                             "[Windows]\r\n"
                             "MAIN=\"Help\r\n"
                             "props=abc\r\n");
    // Every field the file does not give is emptied. The RTF file alone keeps its previous value,
    // because there is no files line.
    EXPECT_EQ(fieldsOf(p), (std::vector<std::string>{"h.hlp", "", "previous.rtf", "", "", "Help",
                                                     "", "", "", "opened.hpj"}));

    // Without a semicolon the comment is empty. Without quotes the title is empty, and the comment
    // loses the blank after its semicolon.
    p = readFile("[WINDOWS]\r\n"
                 "Props=\"Title\",(1,2)\r\n"
                 "Main=no quotes; but a comment\r\n");
    EXPECT_EQ(p.PropertyWindowTitle, "Title");
    EXPECT_EQ(p.PropertyWindowComment, "");
    EXPECT_EQ(p.MainWindowTitle, "");
    EXPECT_EQ(p.MainWindowComment, "but a comment");
}

TEST(HelpProjectReader, AFileThatCannotBeReadChangesNothing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.hpj"));
    // A directory, a pipe and the two devices all give access denied; a missing file or folder
    // gives file not found.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {dir.file("missing.hpj"), "File not found"},
        {dir.file("gone/x.hpj"), "File not found"},
        {dir.file("folder.hpj"), "File access denied"},
        {makePipe(dir, "pipe.hpj"), "File access denied"},
        {"/dev/zero", "File access denied"},
        {"/dev/null", "File access denied"},
    };
    for (const auto &c : cases) {
        HelpProject p = previousProject();
        // Opening a pipe for reading blocks until something opens it for writing, so the pipe's
        // path is handed to errorWithoutWaiting along with the read.
        EXPECT_EQ(errorWithoutWaiting<InOutError>(dir.file("pipe.hpj"),
                                                  [&] { readHelpProjectFile(p, c.path); }),
                  c.error)
            << c.path;
        // A failed read leaves every field as it was, ProjectFile included.
        EXPECT_EQ(fieldsOf(p), fieldsOf(previousProject())) << c.path;
    }
}

} // namespace
