#pragma once

// Steps the section writers share. Internal to the generation folder.

#include "generation/GenerationTables.h"
#include "platform/TextFile.h"

#include <cstddef>
#include <functional>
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

using LineSubstitution = std::function<std::string(std::string_view line)>;

// The page template of a section, written once per entry. The first page
// reads the file line by line as it writes, so a failure there leaves what it
// wrote before it; the pages after it reuse those lines instead of opening
// the file once per entry.
class PageTemplate {
public:
    explicit PageTemplate(std::string path) : m_path(std::move(path)) {}

    // Writes the template, every line through substitute.
    void copyPage(TextFileWriter &rtf, const LineSubstitution &substitute);

private:
    std::string m_path;
    std::vector<std::string> m_lines;
    bool m_read = false;
};

// The separator after a page, or the closing lines after the last page of the
// file; closingLine is the form of the section.
void endPage(TextFileWriter &rtf, bool lastOfFile, std::string_view closingLine);

} // namespace sections
