// Reads arbitrary bytes as every template a generation run reads: as the
// three text templates, then as the seven RTF templates the section writers
// copy. Every read must end, and the text table must hold one entry a line,
// its name within its column bound and trimmed.
#include "FuzzInput.h"

#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "generation/Placeholders.h"
#include "generation/SectionWriters.h"
#include "generation/TextTemplates.h"
#include "platform/AsciiText.h"
#include "platform/TextFile.h"
#include "settings/ToolSettings.h"

namespace {

// Counts the lines the reader gives until it reports its end, the same way readAll counts them in
// the line reader test, empty lines included; the property template table is checked against this
// count.
std::size_t lineCount(const std::string &path)
{
    TextFileReader reader(path);
    std::size_t lines = 0;
    for (; !reader.eof(); ++lines)
        (void)reader.readLine();
    return lines;
}

// Builds, without type information, the tables fillClassTables would leave for a small class, with
// the component placeholders set as in a run. Two properties, one event and one method give every
// section writer rows to copy.
GenerationTables smallClass()
{
    GenerationTables tables;
    FillPlaceholders(tables);
    tables.ComponentName = "TNimboCheckBox";
    tables.ShortName = "NimboCheckBox";
    setPlaceholderValue(tables, PlaceholderIndex::CompBitMap, tables.ShortName);
    setPlaceholderValue(tables, PlaceholderIndex::CompBitMapInc, tables.ShortName + ".bmp");
    setPlaceholderValue(tables, PlaceholderIndex::CompName, tables.ComponentName);
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, tables.ShortName);
    tables.PropertyTable = {{"Caption", "TCaption"}, {"Checked", "Boolean"}};
    tables.EventTable = {{"OnClick", "TNotifyEvent"}};
    tables.MethodTable = {{"Click;", "procedure", "procedure Click; override;"}};
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = writeFuzzFile("template.txt", data, size);
    ToolSettings settings;
    // The same file stands for all ten template settings, so the one input is read as each text
    // template and each RTF template in turn.
    for (std::string ToolSettings::*field :
         {&ToolSettings::PropertyTemplate, &ToolSettings::MethodTemplate,
          &ToolSettings::DescriptionTemplate, &ToolSettings::PropertyListRtf,
          &ToolSettings::PropertyPageRtf, &ToolSettings::MethodListRtf,
          &ToolSettings::MethodPageRtf, &ToolSettings::EventListRtf, &ToolSettings::EventPageRtf,
          &ToolSettings::MainPageRtf})
        settings.*field = path;

    GenerationTables tables = smallClass();
    LoadPropertyTemplates(tables, settings);
    LoadMethodTemplates(tables, settings);
    // Every line read, blank or not, must give exactly one entry; the method templates read the
    // same file but are not checked here.
    fuzzCheck(tables.PropertyTemplates.size() == lineCount(path), "one entry a line");
    for (const TemplateEntry &entry : tables.PropertyTemplates) {
        fuzzCheck(entry.Name.size() <= TextBound::TemplateName, "name bound");
        fuzzCheck(entry.Name == ascii::trimControl(entry.Name), "trimmed name");
    }
    // A table where two entries share a name finds the first, so only the front entry's text is
    // certain to come back from a lookup by its own name.
    if (!tables.PropertyTemplates.empty()) {
        const TemplateEntry &first = tables.PropertyTemplates.front();
        fuzzCheck(PropertyDescription(tables, first.Name) == first.Text, "first entry found");
    }
    (void)ComponentDescription(settings, tables.ShortName);

    const std::string rtf = fuzzFilePath("topics.rtf");
    // Writes every section from the fuzzed templates into a fresh RTF file; nothing in the output
    // is checked, only that the writers end.
    writeAllSections(tables, settings, rtf);
    return 0;
}
