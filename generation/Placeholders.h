#pragma once

#include "generation/GenerationTables.h"
#include "generation/ReplaceAll.h"

#include <cstddef>
#include <string>
#include <string_view>

// Positions in PlaceholderTable of the entries whose values the run sets for
// the component (all others hold constants).
namespace PlaceholderIndex {
inline constexpr std::size_t CompBitMap = 0;
inline constexpr std::size_t CompBitMapInc = 12;
inline constexpr std::size_t CompName = 13;
inline constexpr std::size_t CompNameExcl = 14;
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
