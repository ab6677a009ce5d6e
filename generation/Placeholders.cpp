#include "generation/Placeholders.h"

#include "generation/ReplaceAll.h"
#include "platform/AsciiText.h"

#include <array>

namespace {

struct PlaceholderDefault {
    const char *name;
    const char *value;
};

// The date, time and counts are fixed values, never those of the run.
constexpr std::array<PlaceholderDefault, 17> kPlaceholders = {{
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
}};

} // namespace

void FillPlaceholders(GenerationTables &tables)
{
    tables.PlaceholderTable.clear();
    for (const PlaceholderDefault &entry : kPlaceholders)
        tables.PlaceholderTable.push_back({ascii::cut(entry.name, TextBound::PlaceholderName),
                                           ascii::cut(entry.value, TextBound::PlaceholderValue)});
}

void setPlaceholderValue(GenerationTables &tables, std::size_t index, std::string_view value)
{
    if (index < tables.PlaceholderTable.size())
        tables.PlaceholderTable[index].Value = ascii::cut(value, TextBound::PlaceholderValue);
}

std::string ApplyPlaceholders(const GenerationTables &tables, std::string_view line)
{
    std::string result(line);
    for (const PlaceholderEntry &entry : tables.PlaceholderTable)
        replaceAllIn(result, entry.Name, entry.Value);
    return result;
}
