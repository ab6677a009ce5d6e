/*
 * Keeps the table of component placeholders and applies it to template lines. FillPlaceholders
 * loads the defaults, setPlaceholderValue fills the component entries, and ApplyPlaceholders
 * replaces the table entries in a line, followed by a section's own substitutions.
 */
#include "generation/Placeholders.h"

#include "generation/ReplaceAll.h"
#include "platform/AsciiText.h"

#include <array>
#include <vector>

void FillPlaceholders(GenerationTables &tables)
{
    // Clearing first means a second call also discards values set through setPlaceholderValue.
    tables.PlaceholderTable.clear();
    for (const PlaceholderDefault &entry : placeholderDefaults)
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
    constexpr std::size_t listedMost = 32;
    const std::size_t count = tables.PlaceholderTable.size() + then.size();
    std::array<Substitution, listedMost> listed;
    std::vector<Substitution> longer(count > listedMost ? count : 0);
    // With the seventeen default entries and the two main-page substitutions, count is 19, so the
    // stack array is used and longer stays empty.
    const std::span<Substitution> substitutions =
        count > listedMost ? std::span<Substitution>(longer) : std::span(listed).first(count);
    std::size_t i = 0;
    for (const PlaceholderEntry &entry : tables.PlaceholderTable)
        substitutions[i++] = {entry.Name, entry.Value};
    // Own substitutions come last, so they can replace text that a table value inserted, while
    // their own values are never searched for table names.
    for (const Substitution &substitution : then)
        substitutions[i++] = substitution;
    std::string result(line);
    replaceEachIn(result, substitutions);
    return result;
}
