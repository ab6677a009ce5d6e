#pragma once

#include "generation/GenerationTables.h"
#include "generation/ReplaceAll.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

struct PlaceholderDefault {
    std::string_view name;
    std::string_view value;
};

// The component placeholders, in the order they are replaced. The date, time
// and counts are fixed values, never those of the run; the run sets the
// empty ones for the component.
inline constexpr std::array<PlaceholderDefault, 17> placeholderDefaults{{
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

constexpr std::size_t placeholderIndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < placeholderDefaults.size(); ++i)
        if (placeholderDefaults[i].name == name)
            return i;
    throw "no such placeholder"; // at compile time, a build error
}

// Positions in PlaceholderTable of the entries whose values the run sets for
// the component (all others hold constants).
namespace PlaceholderIndex {
inline constexpr std::size_t CompBitMap = placeholderIndexOf("_CompBitMap_");
inline constexpr std::size_t CompBitMapInc = placeholderIndexOf("_CompBitMapInc_");
inline constexpr std::size_t CompName = placeholderIndexOf("_CompName_");
inline constexpr std::size_t CompNameExcl = placeholderIndexOf("_CompNameExcl_");
} // namespace PlaceholderIndex

// Resets PlaceholderTable to its seventeen names and constant values; the
// component entries are left empty until the run sets them.
void FillPlaceholders(GenerationTables &tables);

// Stores a value in an entry of PlaceholderTable, cut to the entry's bound.
// An index beyond the table is ignored.
void setPlaceholderValue(GenerationTables &tables, std::size_t index, std::string_view value);

// The line with every entry of PlaceholderTable replaced, in table order, and
// then each of the section's own substitutions in turn.
std::string ApplyPlaceholders(const GenerationTables &tables, std::string_view line,
                              std::span<const Substitution> then = {});
