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
    const std::string note = PropertyNote(property.Name);
    const Substitution own[] = {{"_PropDescription_", description},
                                {"_PropNote_", note},
                                {"_PropName_", property.Name},
                                {"_PropType_", property.TypeName}};
    return ApplyPlaceholders(tables, line, own);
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
        const Substitution own[] = {{"_CompDescription_", description}, {"_CompNote_", note}};
        rtf.writeLine(ApplyPlaceholders(tables, mainTemplate.readLine(), own));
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
