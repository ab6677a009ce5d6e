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
    const std::size_t split = std::min(line.size(), TextBound::NameColumn);
    return {line.substr(0, split), line.substr(split)};
}

std::string notFound(std::string_view name)
{
    return "Description of " + std::string(name);
}

std::string lookUp(const TemplateTable &table, std::string_view name)
{
    const std::string wanted = ascii::trimControl(name);
    for (const TemplateEntry &entry : table)
        if (ascii::trimControl(entry.Name) == wanted)
            return entry.Text;
    return notFound(name);
}

} // namespace

void loadTemplateTable(TemplateTable &table, const std::string &path)
{
    table.clear();
    TextFileReader file(path);
    while (!file.eof()) {
        const std::string line = file.readLine();
        const NameAndRest parts = splitNameColumn(line);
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
            result = std::string(parts.rest);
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
