#include "generation/Placeholders.h"

#include "generation/ReplaceAll.h"
#include "platform/AsciiText.h"

#include <array>
#include <vector>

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

std::string ApplyPlaceholders(const GenerationTables &tables, std::string_view line,
                              std::span<const Substitution> then)
{
    // Every line of every page comes here: the usual count of substitutions
    // is listed without an allocation.
    constexpr std::size_t kListed = 32;
    const std::size_t count = tables.PlaceholderTable.size() + then.size();
    std::array<Substitution, kListed> listed;
    std::vector<Substitution> longer(count > kListed ? count : 0);
    const std::span<Substitution> substitutions =
        count > kListed ? std::span<Substitution>(longer) : std::span(listed).first(count);
    std::size_t i = 0;
    for (const PlaceholderEntry &entry : tables.PlaceholderTable)
        substitutions[i++] = {entry.Name, entry.Value};
    for (const Substitution &substitution : then)
        substitutions[i++] = substitution;
    std::string result(line);
    replaceEachIn(result, substitutions);
    return result;
}
