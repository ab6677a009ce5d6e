/*
 * Tests the loading of the property and method template tables and the three description lookups.
 * Loading splits a file into CR LF lines. It takes the first 30 columns of each line as a trimmed
 * name and the rest as a trimmed description, and it replaces whatever the table held.
 * PropertyDescription and MethodDescription then search those loaded tables, while
 * ComponentDescription reads the description file itself at every call. Each test writes its files
 * into a fresh TemplateFolder, so no test sees another's files.
 */
#include "generation/TextTemplates.h"

#include "TemplateFiles.h"
#include "platform/InOutError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One table-loading case: a label printed on failure, the exact bytes of the template file, and
// the entries it must yield in order.
struct LoadCase {
    const char *what;
    std::string file;
    std::vector<TemplateEntry> expected;
};

std::vector<LoadCase> loadCases()
{
    // 36 characters, so the name keeps the first 30, ABCDEFGHIJKLMNOPQRSTUVWXYZ0123, and the
    // trimmed rest, 456789 rest, becomes the description.
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Blank and space-only lines still give empty entries, while an empty file gives none; only CR
    // LF splits lines, and the byte 0x1A stops reading there.
    return {
        {"name and description are trimmed",
         nameColumn("Caption") + "  The caption text  \r\n",
         {{"Caption", "The caption text"}}},
        {"a short line is all name", "  Twenty characters  \r\n", {{"Twenty characters", ""}}},
        {"a long name runs into the description",
         longName + " rest\r\n",
         {{longName.substr(0, 30), "456789 rest"}}},
        {"a name and nothing after column 30", nameColumn("Color") + "\r\n", {{"Color", ""}}},
        {"a tab is one column", "\tTab" + std::string(26, ' ') + "Text\r\n", {{"Tab", "Text"}}},
        {"two lines", "One\r\nTwo\r\n", {{"One", ""}, {"Two", ""}}},
        {"Ctrl+Z ends the file", "One\r\nTwo\r\n\x1aThree\r\n", {{"One", ""}, {"Two", ""}}},
        {"a lone line feed belongs to the line", "One\nTwo\r\n", {{"One\nTwo", ""}}},
        {"a last line without its end", "One\r\nTwo", {{"One", ""}, {"Two", ""}}},
        {"blank lines are entries",
         "One\r\n\r\n   \r\nTwo\r\n",
         {{"One", ""}, {"", ""}, {"", ""}, {"Two", ""}}},
        {"an empty file", "", {}},
    };
}

TEST(loadTemplateTable, SplitsAndTrimsEachLine)
{
    for (const LoadCase &c : loadCases()) {
        // A fresh folder per case, so one case's file never carries over into the next.
        TemplateFolder folder;
        folder.write(folder.settings.PropertyTemplate, c.file);
        GenerationTables tables;
        // The stale entry must be gone afterwards, showing that loading replaces the table rather
        // than appending to it.
        tables.PropertyTemplates = {{"Stale", "entry"}};
        LoadPropertyTemplates(tables, folder.settings);
        EXPECT_EQ(tables.PropertyTemplates, c.expected) << c.what;
    }
}

TEST(loadTemplateTable, EachTableReadsItsOwnFile)
{
    TemplateFolder folder;
    // The two tables get different files with different text, so a table read from the wrong file
    // would show the other's entry.
    folder.write(folder.settings.PropertyTemplate, nameColumn("Caption") + "Property text\r\n");
    folder.write(folder.settings.MethodTemplate, nameColumn("Paint;") + "Method text\r\n");
    GenerationTables tables;
    LoadPropertyTemplates(tables, folder.settings);
    LoadMethodTemplates(tables, folder.settings);
    EXPECT_EQ(tables.PropertyTemplates, (TemplateTable{{"Caption", "Property text"}}));
    EXPECT_EQ(tables.MethodTemplates, (TemplateTable{{"Paint;", "Method text"}}));
}

TEST(loadTemplateTable, MissingFileEmptiesTheTableAndRaises)
{
    TemplateFolder folder;
    GenerationTables tables;
    // Preset so that the check after the catch shows the table is cleared even though loading
    // fails.
    tables.MethodTemplates = {{"Stale", "entry"}};
    try {
        LoadMethodTemplates(tables, folder.settings);
        FAIL() << "no error";
    } catch (const InOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_TRUE(tables.MethodTemplates.empty());
}

class DescriptionLookup : public testing::Test {
protected:
    GenerationTables tables;

    void SetUp() override
    {
        // Caption appears twice to show that the first of duplicate names is returned, and Color
        // has an empty description.
        tables.PropertyTemplates = {
            {"Caption", "First caption"}, {"Caption", "Second caption"}, {"Color", ""}};
        tables.MethodTemplates = {{"Paint;", "Draws it"}};
    }
};

TEST_F(DescriptionLookup, FirstExactMatchWins)
{
    EXPECT_EQ(PropertyDescription(tables, "Caption"), "First caption");
    // The looked-up name is trimmed before comparing, so spaces and a tab around it still find
    // Caption.
    EXPECT_EQ(PropertyDescription(tables, "  Caption\t"), "First caption");
    EXPECT_EQ(MethodDescription(tables, "Paint;"), "Draws it");
}

TEST_F(DescriptionLookup, CaseCountsAndMissesGiveTheDefault)
{
    // Matching is case-sensitive here, so caption misses. A miss yields Description of followed by
    // the name as passed. MethodDescription searches only the method table, so Caption misses
    // there.
    EXPECT_EQ(PropertyDescription(tables, "caption"), "Description of caption");
    EXPECT_EQ(PropertyDescription(tables, "Hint"), "Description of Hint");
    EXPECT_EQ(MethodDescription(tables, "Caption"), "Description of Caption");
}

TEST_F(DescriptionLookup, EntryWithoutTextGivesEmptyDescription)
{
    EXPECT_EQ(PropertyDescription(tables, "Color"), "");
}

TEST(ComponentDescription, MatchesWithoutCaseAndKeepsTheRestAsItStands)
{
    TemplateFolder folder;
    // The description comes back untrimmed, leading and trailing spaces kept, unlike the loaded
    // property table. The name is still trimmed, so " SHAPE " finds Shape. The lowercase
    // nimbocheckbox line comes first and wins over the exact-case one.
    folder.write(
        folder.settings.DescriptionTemplate,
        crlf({nameColumn("Shape") + "A shape", nameColumn("nimbocheckbox") + "   A check box  ",
              nameColumn("NimboCheckBox") + "Never reached", nameColumn("Bare")}));
    EXPECT_EQ(ComponentDescription(folder.settings, "NimboCheckBox"), "   A check box  ");
    EXPECT_EQ(ComponentDescription(folder.settings, " SHAPE "), "A shape");
    // A name with nothing after column 30 gives an empty description, not the default.
    EXPECT_EQ(ComponentDescription(folder.settings, "Bare"), "");
    EXPECT_EQ(ComponentDescription(folder.settings, "Label"), "Description of Label");
}

TEST(ComponentDescription, FoldsOnlyAsciiLetters)
{
    TemplateFolder folder;
    // Only A to Z fold. The byte 0xE9 after CAF matches itself, but 0xC9 is not taken as its
    // uppercase and gives the default.
    folder.write(folder.settings.DescriptionTemplate, nameColumn("caf\xe9") + "Text\r\n");
    EXPECT_EQ(ComponentDescription(folder.settings, "CAF\xe9"), "Text");
    EXPECT_EQ(ComponentDescription(folder.settings, "CAF\xc9"), "Description of CAF\xc9");
}

TEST(ComponentDescription, ReadsTheFileAtEachCall)
{
    TemplateFolder folder;
    folder.write(folder.settings.DescriptionTemplate, nameColumn("Shape") + "Old\r\n");
    EXPECT_EQ(ComponentDescription(folder.settings, "Shape"), "Old");
    // Rewriting the file between calls shows nothing is cached: the second call sees New.
    folder.write(folder.settings.DescriptionTemplate, nameColumn("Shape") + "New\r\n");
    EXPECT_EQ(ComponentDescription(folder.settings, "Shape"), "New");
}

TEST(ComponentDescription, MissingFileRaises)
{
    TemplateFolder folder;
    EXPECT_THROW(ComponentDescription(folder.settings, "Shape"), InOutError);
}

} // namespace
