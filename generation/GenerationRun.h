#pragma once

#include "generation/GenerationTables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ClassTypeInfo;
class GenerationQuestions;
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
void prepareRun(GenerationTables &tables, const ToolSettings &settings,
                std::string_view selectedClassName);

// The name without its first letter T or t, wherever it stands.
std::string shortNameOf(std::string_view componentName);

// The name the method file dialog proposes: ShortName in lower case + ".txt".
std::string methodFileDefaultName(const GenerationTables &tables);

// The name the RTF file dialog proposes: the project's RTF file in lower case.
std::string rtfFileDefaultName(std::string_view projectRtfFile);

// Refills PropertyTable and EventTable from the class's published properties
// sorted by name (events are those of kind tkMethod) and sets the component
// entries of PlaceholderTable. Raises InvalidTypeInformation unless the type
// is a class; the tables are then untouched.
void fillClassTables(GenerationTables &tables, const ClassTypeInfo &classInfo);

// What confirming the Generate dialog does before writing: drops the property
// and event rows the user selected (0-based rows of the tables as filled),
// then empties each table whose section is not chosen.
void applyExclusions(GenerationTables &tables, const std::vector<int> &excludedPropertyRows,
                     const std::vector<int> &excludedEventRows, const SectionChoice &sections);

// The seven section writers in their order; the first failure ends the run.
void writeAllSections(const GenerationTables &tables, const ToolSettings &settings,
                      const std::string &rtfPath);

// The Generate dialog's answer: the rows to leave out (0-based rows of the
// tables as filled) and the sections that get entries.
struct GenerationChoice {
    std::vector<int> excludedPropertyRows;
    std::vector<int> excludedEventRows;
    SectionChoice sections;
};

// Where a run ended.
enum class GenerationEnd {
    NoProperties, // the class publishes nothing: the tables are untouched
    NoRtfFile,    // no RTF file was chosen
    OnlyEvents,   // every published property is an event: nothing to show
    Cancelled,    // the choice was not confirmed
    Written,      // the writers ran; a failing one raises out of the write call
};

struct GenerationResult {
    GenerationEnd end = GenerationEnd::NoProperties;
    // The file the writers began to write, named as soon as they start, so an
    // answer that reports a failing writer (the Generate dialog does) still
    // returns it.
    std::optional<std::string> writtenRtfFile;
};

// A whole run for a class, shown by its type name in the class list: prepares
// the tables, asks for the method file and reads it, asks for the RTF file,
// fills the class tables and asks for the choice, whose confirmation applies
// it and runs the writers. projectRtfFile is the help project's RTF file, the
// base of the proposed name. Failures raise as the steps do and end the run
// where they happen.
GenerationResult runGeneration(GenerationTables &tables, const ToolSettings &settings,
                               const ClassTypeInfo &classInfo, std::string_view projectRtfFile,
                               GenerationQuestions &questions);

// The choice that selects the named properties and events in the Generate
// dialog's lists of the class: every line of either list that shows the name
// (names are listed cut, so several lines may show one). Raises UnknownExclusion for a name the
// class does not publish and InvalidTypeInformation unless the type is a class.
GenerationChoice choiceExcluding(const ClassTypeInfo &classInfo,
                                 const std::vector<std::string> &names,
                                 const SectionChoice &sections);
