#include "generation/SectionWriters.h"

#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/RtfLines.h"
#include "generation/SectionFiles.h"
#include "generation/TextTemplates.h"
#include "platform/TextFile.h"
#include "settings/ToolSettings.h"

namespace {

constexpr std::size_t kPropertyListTrailerLines = 4;

std::string propertyPageLine(const GenerationTables &tables, const PropertyEntry &property,
                             const std::string &description, std::string_view line)
{
    std::string result = ApplyPlaceholders(tables, line);
    replaceAllIn(result, "_PropDescription_", description);
    replaceAllIn(result, "_PropNote_", PropertyNote(property.Name));
    replaceAllIn(result, "_PropName_", property.Name);
    replaceAllIn(result, "_PropType_", property.TypeName);
    return result;
}

} // namespace

void WriteMainPage(const GenerationTables &tables, const ToolSettings &settings,
                   const std::string &rtfPath)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Create);
    TextFileReader mainTemplate(settings.MainPageRtf);
    const std::string description = ComponentDescription(settings, tables.ShortName);
    const std::string note = ComponentNote(tables.ShortName);
    while (!mainTemplate.eof()) {
        std::string line = ApplyPlaceholders(tables, mainTemplate.readLine());
        replaceAllIn(line, "_CompDescription_", description);
        replaceAllIn(line, "_CompNote_", note);
        rtf.writeLine(line);
    }
    mainTemplate.close();
    rtf.close();
}

void WritePropertyList(const GenerationTables &tables, const ToolSettings &settings,
                       const std::string &rtfPath)
{
    sections::writeList(tables, rtfPath, settings.PropertyListRtf,
                        sections::namesOf(tables.PropertyTable), "_PropName_",
                        kPropertyListTrailerLines);
}

void WritePropertyPages(const GenerationTables &tables, const ToolSettings &settings,
                        const std::string &rtfPath)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    const std::size_t count = tables.PropertyTable.size();
    const bool pagesFollow = !tables.MethodTable.empty() || !tables.EventTable.empty();
    sections::PageTemplate pageTemplate(settings.PropertyPageRtf);
    for (std::size_t k = 0; k < count; ++k) {
        const PropertyEntry &property = tables.PropertyTable[k];
        const std::string description = PropertyDescription(tables, property.Name);
        pageTemplate.copyPage(rtf, [&](std::string_view line) {
            return propertyPageLine(tables, property, description, line);
        });
        sections::endPage(rtf, k + 1 == count && !pagesFollow, PageClosingLine);
        rtf.writeLine("");
    }
    rtf.close();
}
