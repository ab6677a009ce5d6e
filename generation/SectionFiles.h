#pragma once

// Steps the section writers share. Internal to the generation folder.

#include "generation/GenerationTables.h"
#include "generation/ReplaceAll.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sections {

template <typename Entry> std::vector<std::string> namesOf(const std::vector<Entry> &table)
{
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const Entry &entry : table)
        names.push_back(entry.Name);
    return names;
}

// Appends a list: four header lines with the table's placeholders, the item
// line once per name with namePlaceholder replaced by it, and trailerLines
// lines copied unchanged.
void writeList(const GenerationTables &tables, const std::string &rtfPath,
               const std::string &templatePath, const std::vector<std::string> &names,
               std::string_view namePlaceholder, std::size_t trailerLines);

// The page template of a section, written once per entry. Each line goes
// through the table's placeholders first, which are the same on every page,
// and then through the section's own ones, whose values are the entry's: the
// first part is done once per line, so a page costs only its own part. The
// first page reads the file line by line as it writes, so a failure there
// leaves what it wrote before it; the pages after it reuse those lines
// instead of opening the file once per entry.
class PageTemplate {
public:
    // ownPlaceholders are replaced in this order after the table's.
    PageTemplate(const GenerationTables &tables, std::string path,
                 std::span<const std::string_view> ownPlaceholders);

    // Writes the template with ownValues, one for each own placeholder.
    void copyPage(TextFileWriter &rtf, std::span<const std::string_view> ownValues);

private:
    void writeLine(TextFileWriter &rtf, const RepeatedSubstitution::Text &line);

    const GenerationTables &m_tables;
    std::string m_path;
    // The own placeholders; the lines with the table's placeholders replaced.
    RepeatedSubstitution m_own;
    std::vector<RepeatedSubstitution::Text> m_lines;
    bool m_read = false;
    std::string m_buffer;
};

// The separator after a page, or the closing lines after the last page of the
// file; closingLine is the form of the section.
void endPage(TextFileWriter &rtf, bool lastOfFile, std::string_view closingLine);

} // namespace sections
