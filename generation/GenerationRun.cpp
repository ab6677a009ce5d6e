/*
 * Runs a generation for one class in a fixed order over shared tables. prepareRun resets the
 * placeholders, loads the templates and sets the names. The two file questions follow, then
 * fillClassTables sorts the published properties into the property and event tables. It must come
 * after the placeholder reset, or the component entries would be wiped. Confirming the choice
 * drops the excluded rows and runs the seven writers into one file. choiceExcluding fills scratch
 * tables the same way, turning names into the row numbers the Generate dialog would give.
 */
#include "generation/GenerationRun.h"

#include "generation/GenerationQuestions.h"
#include "generation/MethodFile.h"
#include "generation/Placeholders.h"
#include "generation/SectionWriters.h"
#include "generation/TextTemplates.h"
#include "generation/UnknownExclusion.h"
#include "platform/AsciiText.h"
#include "settings/ToolSettings.h"
#include "typeinfo/TypeInfo.h"
#include "typeinfo/TypeReport.h"

namespace {

PropertyEntry tableEntryOf(const PropInfo &prop)
{
    return {ascii::cut(prop.Name, TextBound::TableName),
            ascii::cut(prop.PropTypeName, TextBound::TableName)};
}

void setComponentPlaceholders(GenerationTables &tables)
{
    setPlaceholderValue(tables, PlaceholderIndex::CompBitMap, tables.ShortName);
    setPlaceholderValue(tables, PlaceholderIndex::CompBitMapInc, tables.ShortName + ".bmp");
    setPlaceholderValue(tables, PlaceholderIndex::CompName, tables.ComponentName);
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, tables.ShortName);
}

void keepUnselectedRows(std::vector<PropertyEntry> &table, const std::vector<int> &selectedRows)
{
    // Rows are marked first and then copied, so dropping one row never shifts the indices of later
    // ones. Negative, out-of-range and repeated rows are ignored: with four rows and {1, 1, 9},
    // rows 0, 2 and 3 stay, in their order.
    std::vector<bool> selected(table.size(), false);
    for (int row : selectedRows)
        if (row >= 0 && static_cast<std::size_t>(row) < table.size())
            selected[static_cast<std::size_t>(row)] = true;
    std::vector<PropertyEntry> kept;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!selected[i])
            kept.push_back(std::move(table[i]));
    table = std::move(kept);
}

// Adds every row of the table that shows this name; false when none does.
// Names cut to the listed length may repeat, and the name stands for each.
bool addRowsNamed(const std::vector<PropertyEntry> &table, const std::string &name,
                  std::vector<int> &rows)
{
    // With two rows both cut to the same name, asking for that name adds both row numbers.
    bool found = false;
    for (std::size_t row = 0; row < table.size(); ++row)
        if (table[row].Name == name) {
            rows.push_back(static_cast<int>(row));
            found = true;
        }
    return found;
}

} // namespace

void prepareRun(GenerationTables &tables, const ToolSettings &settings,
                std::string_view selectedClassName)
{
    FillPlaceholders(tables);
    LoadPropertyTemplates(tables, settings);
    LoadMethodTemplates(tables, settings);
    // The name is only set after both template loads succeed, so a throwing load leaves the old
    // names.
    tables.ComponentName = ascii::cut(selectedClassName, TextBound::ComponentName);
    tables.ShortName = shortNameOf(tables.ComponentName);
}

std::string shortNameOf(std::string_view componentName)
{
    std::string name(componentName);
    // Only the first T or t anywhere is removed: "TNimboCheckBox" gives "NimboCheckBox", "Button"
    // gives "Buton", and a name without either letter stays as it is.
    const std::size_t t = name.find_first_of("Tt");
    if (t != std::string::npos)
        name.erase(t, 1);
    return ascii::cut(name, TextBound::ComponentName);
}

std::string methodFileDefaultName(const GenerationTables &tables)
{
    return ascii::lower(tables.ShortName) + ".txt";
}

std::string rtfFileDefaultName(std::string_view projectRtfFile)
{
    return ascii::lower(projectRtfFile);
}

void fillClassTables(GenerationTables &tables, const ClassTypeInfo &classInfo)
{
    // It throws before either table is cleared.
    if (classInfo.Kind != TTypeKind::tkClass)
        throw InvalidTypeInformation();
    std::vector<const PropInfo *> sorted;
    for (const PropInfo &prop : classInfo.Props)
        sorted.push_back(&prop);
    SortPropsByName(sorted);
    // MethodTable is left alone here; only the method file fills it.
    tables.PropertyTable.clear();
    tables.EventTable.clear();
    for (const PropInfo *prop : sorted) {
        auto &table =
            prop->PropTypeKind == TTypeKind::tkMethod ? tables.EventTable : tables.PropertyTable;
        table.push_back(tableEntryOf(*prop));
    }
    // This must follow FillPlaceholders, which prepareRun calls, or the component values would be
    // reset.
    setComponentPlaceholders(tables);
}

void applyExclusions(GenerationTables &tables, const std::vector<int> &excludedPropertyRows,
                     const std::vector<int> &excludedEventRows, const SectionChoice &sections)
{
    keepUnselectedRows(tables.PropertyTable, excludedPropertyRows);
    keepUnselectedRows(tables.EventTable, excludedEventRows);
    // Row exclusions come first, then whole sections are emptied; methods have no row exclusion,
    // only their section switch.
    if (!sections.properties)
        tables.PropertyTable.clear();
    if (!sections.methods)
        tables.MethodTable.clear();
    if (!sections.events)
        tables.EventTable.clear();
}

void writeAllSections(const GenerationTables &tables, const ToolSettings &settings,
                      const std::string &rtfPath)
{
    // The call order fixes the file's layout: main page, the three lists, then the three kinds of
    // pages. A throwing writer stops the ones after it.
    WriteMainPage(tables, settings, rtfPath);
    WritePropertyList(tables, settings, rtfPath);
    WriteMethodList(tables, settings, rtfPath);
    WriteEventList(tables, settings, rtfPath);
    WritePropertyPages(tables, settings, rtfPath);
    WriteMethodPages(tables, settings, rtfPath);
    WriteEventPages(tables, settings, rtfPath);
}

GenerationResult runGeneration(GenerationTables &tables, const ToolSettings &settings,
                               const ClassTypeInfo &classInfo, std::string_view projectRtfFile,
                               GenerationQuestions &questions)
{
    GenerationResult result;
    // With nothing published, the run ends as NoProperties before prepareRun touches the tables.
    if (classInfo.Props.empty())
        return result;
    prepareRun(tables, settings, classInfo.TypeName);
    // An unanswered method question means a run without methods, whatever
    // the previous run read.
    tables.MethodTable.clear();
    if (const auto methodFile = questions.methodFile(methodFileDefaultName(tables)))
        LoadMethodFile(tables, *methodFile);
    // A missing RTF name ends the run after the tables were already prepared and any method file
    // read.
    const auto rtfFile = questions.rtfFile(rtfFileDefaultName(projectRtfFile));
    if (!rtfFile) {
        result.end = GenerationEnd::NoRtfFile;
        return result;
    }
    // The class type is only checked here, after both file questions were asked.
    fillClassTables(tables, classInfo);
    if (tables.PropertyTable.empty()) {
        result.end = GenerationEnd::OnlyEvents;
        return result;
    }
    // Only the callback sets Written, so an answer that returns without calling write leaves the
    // result as Cancelled.
    result.end = GenerationEnd::Cancelled;
    questions.choose(tables, [&](const GenerationChoice &choice) {
        applyExclusions(tables, choice.excludedPropertyRows, choice.excludedEventRows,
                        choice.sections);
        // The result is set before the writers run, so it already names the file when a writer
        // throws and the answer catches it.
        result.end = GenerationEnd::Written;
        result.writtenRtfFile = *rtfFile;
        writeAllSections(tables, settings, *rtfFile);
    });
    return result;
}

GenerationChoice choiceExcluding(const ClassTypeInfo &classInfo,
                                 const std::vector<std::string> &names,
                                 const SectionChoice &sections)
{
    // The scratch tables are filled as a run fills them, so the row numbers match the Generate
    // dialog's lists; an unknown name throws at once, leaving no choice.
    GenerationTables listed;
    fillClassTables(listed, classInfo);
    GenerationChoice choice{{}, {}, sections};
    for (const std::string &name : names) {
        const bool property = addRowsNamed(listed.PropertyTable, name, choice.excludedPropertyRows);
        const bool event = addRowsNamed(listed.EventTable, name, choice.excludedEventRows);
        if (!property && !event)
            throw UnknownExclusion(classInfo.TypeName, name);
    }
    return choice;
}
