#pragma once

#include "generation/GenerationTables.h"

#include <string>
#include <string_view>

struct ToolSettings;

// Refill PropertyTemplates and MethodTemplates from the text templates named
// in the settings: one entry a line, columns 1 to 30 the name and the rest of
// the line the description, both trimmed of characters of code 32 or less. A
// blank line is an entry too. A file that cannot be opened leaves the table
// empty; one that fails midway leaves the entries read so far.
void LoadPropertyTemplates(GenerationTables &tables, const ToolSettings &settings);
void LoadMethodTemplates(GenerationTables &tables, const ToolSettings &settings);
void loadTemplateTable(TemplateTable &table, const std::string &path);

// The description of the component from the description file, read at each
// call: the rest of the first line whose name column matches the name without
// regard to the case of ASCII letters, exactly as it stands after column 30.
// Without a match: "Description of " and the name.
std::string ComponentDescription(const ToolSettings &settings, std::string_view name);

// The text of the first template entry named exactly as the argument (both
// trimmed), or "Description of " and the name.
std::string PropertyDescription(const GenerationTables &tables, std::string_view name);
std::string MethodDescription(const GenerationTables &tables, std::string_view name);

// The tool keeps no notes: always the empty text.
std::string ComponentNote(std::string_view name);
std::string PropertyNote(std::string_view name);
std::string MethodNote(std::string_view name);
