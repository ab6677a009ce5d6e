/*
 * Checks how FillPlaceholders builds the placeholder table, how setPlaceholderValue caps values
 * and treats indexes past the end, and how ApplyPlaceholders puts every table entry into a line.
 * Tables come either from a fresh GenerationTables or from nimboTables, whose values the expected
 * strings spell out.
 */
#include "generation/Placeholders.h"

#include "TemplateFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(FillPlaceholders, SetsTheSeventeenEntriesInOrder)
{
    GenerationTables tables;
    // Twenty stale entries go in first, so the size check below shows that FillPlaceholders
    // replaces the table with exactly 17 entries rather than appending to it or keeping extras.
    tables.PlaceholderTable.assign(20, {"_Old_", "old"});
    FillPlaceholders(tables);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"_CompBitMap_", ""},
        {"_Author_", "Author Name"},
        {"_Operator_", "Author Name"},
        {"_CrYear_", "1998"},
        {"_CrMonth_", "4"},
        {"_CrDay_", "10"},
        {"_CrHour_", "23"},
        {"_CrMin_", "27"},
        {"_NoOfPages_", "2"},
        {"_NoOfWords_", "30"},
        {"_NoOfChars_", "300"},
        {"_Company_", "Company Name"},
        {"_CompBitMapInc_", ""},
        {"_CompName_", ""},
        {"_CompNameExcl_", ""},
        {"_Description_", "This is the description of the component"},
        {"_Note_", "Any notes needed"},
    };
    // ASSERT rather than EXPECT, so the loop never indexes past a shorter table.
    ASSERT_EQ(tables.PlaceholderTable.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tables.PlaceholderTable[i].Name, expected[i].first) << i;
        EXPECT_EQ(tables.PlaceholderTable[i].Value, expected[i].second) << i;
    }
}

TEST(setPlaceholderValue, KeepsTheFirstFiftyCharactersAndIgnoresMissingEntries)
{
    GenerationTables tables;
    FillPlaceholders(tables);
    // Sixty characters go in and only the first fifty may remain.
    setPlaceholderValue(tables, PlaceholderIndex::CompName, std::string(60, 'N'));
    EXPECT_EQ(tables.PlaceholderTable[PlaceholderIndex::CompName].Value, std::string(50, 'N'));
    // Index 17 is one past the last of the 17 entries, so the call must change nothing, including
    // the table's size.
    setPlaceholderValue(tables, 17, "beyond");
    EXPECT_EQ(tables.PlaceholderTable.size(), 17u);
}

TEST(ApplyPlaceholders, ReplacesEveryEntryOfARun)
{
    const GenerationTables tables = nimboTables();
    const std::pair<const char *, const char *> cases[] = {
        {"_CompBitMapInc_", "NimboCheckBox.bmp"},
        {"_CompBitMap_", "NimboCheckBox"},
        {"_CompName_ _CompNameExcl_", "TNimboCheckBox NimboCheckBox"},
        {"_CrYear_-_CrMonth_-_CrDay_ _CrHour_:_CrMin_", "1998-4-10 23:27"},
        {"_NoOfPages_/_NoOfWords_/_NoOfChars_", "2/30/300"},
        {"_Author_, _Operator_, _Company_", "Author Name, Author Name, Company Name"},
        {"_Description_ _Note_", "This is the description of the component Any notes needed"},
        // Writers' own placeholders and other spellings are left alone.
        {"_CompDescription_ _CompNote_ _PropNote_ _compname_",
         "_CompDescription_ _CompNote_ _PropNote_ _compname_"},
        {"a line without placeholders", "a line without placeholders"},
        {"", ""},
    };
    for (const auto &[line, expected] : cases)
        EXPECT_EQ(ApplyPlaceholders(tables, line), expected) << line;
}

TEST(ApplyPlaceholders, AppliesEntriesInTableOrder)
{
    GenerationTables tables = nimboTables();
    // A value may bring in the name of a later entry, which is then replaced,
    // but not that of an earlier one.
    setPlaceholderValue(tables, 0, "by _Author_");
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, "_CompName_ _Note_");
    // Entry 0 (_CompBitMap_) now holds "by _Author_". _Author_ is entry 1, which comes later, so
    // its value "Author Name" still replaces it.
    EXPECT_EQ(ApplyPlaceholders(tables, "_CompBitMap_"), "by Author Name");
    // _CompNameExcl_ brings in _CompName_, which is an earlier entry and stays as it is. It also
    // brings in _Note_, which is a later entry and becomes "Any notes needed".
    EXPECT_EQ(ApplyPlaceholders(tables, "_CompNameExcl_"), "_CompName_ Any notes needed");
}

} // namespace
