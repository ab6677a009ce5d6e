#pragma once

#include "generation/GenerationTables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ClassTypeInfo;
struct ToolSettings;

// The sections that get entries, as the Generate dialog offers them.
struct SectionChoice {
    bool properties = true;
    bool methods = true;
    bool events = false;
};

// The start of every run, before any file is asked for: resets the
// placeholders, loads both text templates, then sets ComponentName (the class
// name as listed, cut to 30) and ShortName. A failing template load raises
// InOutError and leaves both names as they were.
void PrepareRun(GenerationTables &tables, const ToolSettings &settings,
                std::string_view selectedClassName);

// The name without its first letter T or t, wherever it stands.
std::string ShortNameOf(std::string_view componentName);

// The name the method file dialog proposes: ShortName in lower case + ".txt".
std::string MethodFileDefaultName(const GenerationTables &tables);

// The name the RTF file dialog proposes: the project's RTF file in lower case.
std::string RtfFileDefaultName(std::string_view projectRtfFile);

// Refills PropertyTable and EventTable from the class's published properties
// sorted by name (events are those of kind tkMethod) and sets the component
// entries of PlaceholderTable. Raises InvalidTypeInformation unless the type
// is a class; the tables are then untouched.
void FillClassTables(GenerationTables &tables, const ClassTypeInfo &classInfo);

// What confirming the Generate dialog does before writing: drops the property
// and event rows the user selected (0-based rows of the tables as filled),
// then empties each table whose section is not chosen.
void ApplyExclusions(GenerationTables &tables, const std::vector<int> &excludedPropertyRows,
                     const std::vector<int> &excludedEventRows, const SectionChoice &sections);

// The seven section writers in their order; the first failure ends the run.
void WriteAllSections(const GenerationTables &tables, const ToolSettings &settings,
                      const std::string &rtfPath);

// A whole run without dialogs, for batch use.
struct RunRequest {
    std::string className; // as the class list shows it
    const ClassTypeInfo *classInfo = nullptr;
    std::optional<std::string> methodFile; // none: run without methods
    std::string rtfFile;
    std::vector<int> excludedPropertyRows;
    std::vector<int> excludedEventRows;
    SectionChoice sections;
};

// Runs every step of a generation. Returns false, writing nothing, for a
// missing class, a class without published properties (tables untouched) and
// a class whose properties are all events. Failures raise as the steps do.
bool GenerateTopicFile(GenerationTables &tables, const ToolSettings &settings,
                       const RunRequest &request);
