/*
 * Loads the property and method template tables and looks up descriptions in them. Each line is
 * split at TextBound::NameColumn: the name column, trimmed and cut to TextBound::TemplateName, and
 * the rest, trimmed. TemplateTable keeps every entry in file order plus a map from trimmed name to
 * the index of its first entry. ComponentDescription instead scans its file at every call and
 * matches without regard to case. Every lookup without a match gives "Description of " and the
 * name.
 */
#include "generation/TextTemplates.h"

#include "platform/AsciiText.h"
#include "platform/TextFile.h"
#include "settings/ToolSettings.h"

#include <algorithm>

namespace {

struct NameAndRest {
    std::string_view nameColumn;
    std::string_view rest;
};

NameAndRest splitNameColumn(std::string_view line)
{
    // A line shorter than the name column is all name, with an empty rest.
    const std::size_t split = std::min(line.size(), TextBound::NameColumn);
    return {line.substr(0, split), line.substr(split)};
}

std::string notFound(std::string_view name)
{
    return "Description of " + std::string(name);
}

std::string lookUp(const TemplateTable &table, std::string_view name)
{
    // The key is trimmed as the stored names are, but the match keeps letter case.
    if (const TemplateEntry *entry = table.find(ascii::trimControl(name)))
        return entry->Text;
    return notFound(name);
}

} // namespace

TemplateTable::TemplateTable(std::initializer_list<TemplateEntry> entries)
{
    for (const TemplateEntry &entry : entries)
        push_back(entry);
}

void TemplateTable::push_back(TemplateEntry entry)
{
    // The index is taken before push_back, so it is the new entry's position. try_emplace keeps
    // the first index for a repeated name, so find returns the first such entry while later ones
    // are still stored.
    m_byName.try_emplace(ascii::trimControl(entry.Name), m_entries.size());
    m_entries.push_back(std::move(entry));
}

void TemplateTable::clear()
{
    m_entries.clear();
    m_byName.clear();
}

const TemplateEntry *TemplateTable::find(const std::string &trimmedName) const
{
    const auto it = m_byName.find(trimmedName);
    // The pointer points into m_entries and stays valid only until the next push_back or clear.
    return it == m_byName.end() ? nullptr : &m_entries[it->second];
}

void loadTemplateTable(TemplateTable &table, const std::string &path)
{
    // Clearing before opening leaves the table empty when the file cannot be read.
    table.clear();
    TextFileReader file(path);
    while (!file.eof()) {
        const std::string line = file.readLine();
        const NameAndRest parts = splitNameColumn(line);
        // Trimming before cutting keeps leading blanks from using up the name's length.
        table.push_back({ascii::cut(ascii::trimControl(parts.nameColumn), TextBound::TemplateName),
                         ascii::trimControl(parts.rest)});
    }
    file.close();
}

void LoadPropertyTemplates(GenerationTables &tables, const ToolSettings &settings)
{
    loadTemplateTable(tables.PropertyTemplates, settings.PropertyTemplate);
}

void LoadMethodTemplates(GenerationTables &tables, const ToolSettings &settings)
{
    loadTemplateTable(tables.MethodTemplates, settings.MethodTemplate);
}

std::string ComponentDescription(const ToolSettings &settings, std::string_view name)
{
    std::string result = notFound(name);
    const std::string wanted = ascii::trimControl(name);
    TextFileReader file(settings.DescriptionTemplate);
    while (!file.eof()) {
        const std::string line = file.readLine();
        const NameAndRest parts = splitNameColumn(line);
        if (ascii::equalsNoCase(ascii::trimControl(parts.nameColumn), wanted)) {
            // Unlike the loaded tables, the rest is kept untrimmed, blanks included.
            result = std::string(parts.rest);
            // The first matching line wins, even if later lines match too.
            break;
        }
    }
    file.close();
    return result;
}

std::string PropertyDescription(const GenerationTables &tables, std::string_view name)
{
    return lookUp(tables.PropertyTemplates, name);
}

std::string MethodDescription(const GenerationTables &tables, std::string_view name)
{
    return lookUp(tables.MethodTemplates, name);
}

std::string ComponentNote(std::string_view)
{
    return {};
}
std::string PropertyNote(std::string_view)
{
    return {};
}
std::string MethodNote(std::string_view)
{
    return {};
}
