/*
 * Tests for LoadMethodFile, which reads a method file into MethodTable entries of name, header
 * start and detail. The cases show the following. The header start is the line's first nine
 * characters, which must be "procedure", "function" or function after one blank or tab, and
 * function must not be directly followed by a letter. The name is the rest with leading blanks
 * skipped, cut to 30 characters. The detail is the last other line before the next header, taken
 * whole up to 255 characters. Lines split at CRLF only, and Ctrl+Z ends the file. A missing file,
 * a pipe or a device throws before the table changes.
 */
#include "generation/MethodFile.h"

#include "TemplateFiles.h"
#include "platform/InOutError.h"
#include "support/PipesAndDevices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One file text, labelled for failure messages, with the table it must produce.
struct MethodCase {
    const char *what;
    std::string file;
    std::vector<MethodEntry> expected;
};

std::vector<MethodCase> methodCases()
{
    // 250 + 10 + 40 = 300 characters, so the 255-character cut falls inside the ten letters.
    const std::string text300 = std::string(250, 'x') + "ABCDEFGHIJ" + std::string(40, 'y');
    // The case "the last text line is the detail" also shows that an empty line counts as a text
    // line: B's detail is the empty line after "only". In the near-header case, " procedure B;", "
    // function C;" and "Procedure D;" are all text lines, so A's detail is the last of them.
    return {
        {"procedure and function headers",
         "procedure Paint;\r\nfunction GetChecked: Boolean;\r\n",
         {{"Paint;", "procedure", ""}, {"GetChecked: Boolean;", "function ", ""}}},
        {"procedure directly followed by letters is a header",
         "procedureToggle;\r\n",
         {{"Toggle;", "procedure", ""}}},
        {"function directly followed by a letter is text",
         "procedure A;\r\nfunctionB;\r\n",
         {{"A;", "procedure", "functionB;"}}},
        {"one blank before function",
         " function Count: Integer;\r\n",
         {{"Count: Integer;", " function", ""}}},
        {"a tab before function", "\tfunction Count;\r\n", {{"Count;", "\tfunction", ""}}},
        {"text lines that look almost like headers",
         "procedure A;\r\n procedure B;\r\n  function C;\r\nProcedure D;\r\n",
         {{"A;", "procedure", "Procedure D;"}}},
        {"the word alone",
         "function\r\nprocedure\r\n",
         {{"", "function", ""}, {"", "procedure", ""}}},
        {"the name is cut to 30 characters after its blanks",
         "procedure    Abcdefghijklmnopqrstuvwxyz123 next(A: Integer);\r\n",
         {{"Abcdefghijklmnopqrstuvwxyz123 ", "procedure", ""}}},
        {"the last text line is the detail, taken whole",
         "procedure A;\r\n  first  \r\n  second  \r\nprocedure B;\r\nonly\r\n\r\n",
         {{"A;", "procedure", "  second  "}, {"B;", "procedure", ""}}},
        {"text above the first header is dropped",
         "Methods\r\nof the class\r\nprocedure A;\r\n",
         {{"A;", "procedure", ""}}},
        {"long lines are taken up to 255 characters",
         "procedure " + std::string(20, 'N') + text300 + "\r\n" + text300 + "\r\n",
         {{std::string(20, 'N') + std::string(10, 'x'), "procedure", text300.substr(0, 255)}}},
        {"Ctrl+Z ends the file", "procedure A;\r\n\x1aprocedure B;\r\n", {{"A;", "procedure", ""}}},
        {"a lone line feed stays in its line",
         "procedure A;\nprocedure B;\r\n",
         {{"A;\nprocedure B;", "procedure", ""}}},
        {"no header at all", "just text\r\n", {}},
        {"lines of megabytes are taken up to 255 characters",
         "procedure " + std::string(20, 'N') + std::string(1 << 22, 'x') + "\r\n" +
             std::string(1 << 22, 'y') + "\nz\r\nprocedure B;\r\n",
         {{std::string(20, 'N') + std::string(10, 'x'), "procedure", std::string(255, 'y')},
          {"B;", "procedure", ""}}},
    };
}

TEST(LoadMethodFile, ReadsHeadersAndDetails)
{
    for (const MethodCase &c : methodCases()) {
        TempDir dir;
        GenerationTables tables;
        // A stale entry shows each load replaces the table rather than adding to it.
        tables.MethodTable = {{"Stale", "procedure", ""}};
        LoadMethodFile(tables, dir.write("methods.txt", c.file));
        EXPECT_EQ(tables.MethodTable, c.expected) << c.what;
    }
}

TEST(LoadMethodFile, KeepsEveryMethodOfALargeFile)
{
    TempDir dir;
    std::string file;
    // 250 methods, each followed by a one-line detail.
    for (int i = 0; i < 250; ++i)
        file += "procedure M" + std::to_string(i) + ";\r\nDetail " + std::to_string(i) + "\r\n";
    GenerationTables tables;
    LoadMethodFile(tables, dir.write("methods.txt", file));
    ASSERT_EQ(tables.MethodTable.size(), 250u);
    EXPECT_EQ(tables.MethodTable[249], (MethodEntry{"M249;", "procedure", "Detail 249"}));
}

TEST(LoadMethodFile, MissingFileRaisesBeforeTouchingTheTable)
{
    TempDir dir;
    GenerationTables tables;
    // The entry must still be there after the failed load.
    tables.MethodTable = {{"Kept", "procedure", ""}};
    try {
        LoadMethodFile(tables, dir.file("missing.txt"));
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_EQ(tables.MethodTable.size(), 1u);
}

TEST(LoadMethodFile, PipesAndDevicesAreRefusedBeforeTouchingTheTable)
{
    TempDir dir;
    const std::vector<std::string> paths = pipesAndDevices(dir);
    for (const std::string &path : paths) {
        GenerationTables tables;
        tables.MethodTable = {{"Kept", "procedure", ""}};
        // Each pipe or device path is refused with "File access denied" and leaves the table as it
        // was.
        EXPECT_EQ(
            errorWithoutWaiting<InOutError>(paths.front(), [&] { LoadMethodFile(tables, path); }),
            "File access denied")
            << path;
        EXPECT_EQ(tables.MethodTable.size(), 1u) << path;
    }
}

} // namespace
