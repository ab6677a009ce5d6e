/*
 * Writes the front of the document: the main page, the property list and one page per property.
 * WriteMainPage opens rtfPath in create mode while the property pages append to it, so it has to
 * run first. Main-page lines pass one by one through ApplyPlaceholders, and property pages go
 * through a page template that takes each property's values.
 */
#include "generation/SectionWriters.h"

#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/RtfLines.h"
#include "generation/SectionFiles.h"
#include "generation/SectionPlaceholders.h"
#include "generation/TextTemplates.h"
#include "platform/TextFile.h"
#include "settings/ToolSettings.h"

namespace {

// Last argument of writeList for the property list, where the method list passes 2.
constexpr std::size_t propertyListTrailerLines = 4;

} // namespace

void WriteMainPage(const GenerationTables &tables, const ToolSettings &settings,
                   const std::string &rtfPath)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Create);
    TextFileReader mainTemplate(settings.MainPageRtf);
    const std::string description = ComponentDescription(settings, tables.ShortName);
    const std::string note = ComponentNote(tables.ShortName);
    // Each template line is written as soon as it is read, with the table entries and then the
    // component description and note replaced.
    while (!mainTemplate.eof()) {
        const Substitution own[] = {{section_placeholders::mainPage[0], description},
                                    {section_placeholders::mainPage[1], note}};
        rtf.writeLine(ApplyPlaceholders(tables, mainTemplate.readLine(), own));
    }
    mainTemplate.close();
    rtf.close();
}

void WritePropertyList(const GenerationTables &tables, const ToolSettings &settings,
                       const std::string &rtfPath)
{
    sections::writeList(tables, rtfPath, settings.PropertyListRtf,
                        sections::namesOf(tables.PropertyTable), section_placeholders::propertyItem,
                        propertyListTrailerLines);
}

void WritePropertyPages(const GenerationTables &tables, const ToolSettings &settings,
                        const std::string &rtfPath)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    const std::size_t count = tables.PropertyTable.size();
    // Method or event pages may follow; the last property page gets the closing flag only when
    // both tables are empty.
    const bool pagesFollow = !tables.MethodTable.empty() || !tables.EventTable.empty();
    sections::PageTemplate pageTemplate(tables, settings.PropertyPageRtf,
                                        section_placeholders::propertyPage);
    for (std::size_t k = 0; k < count; ++k) {
        const PropertyEntry &property = tables.PropertyTable[k];
        const std::string description = PropertyDescription(tables, property.Name);
        const std::string note = PropertyNote(property.Name);
        const std::string_view values[] = {description, note, property.Name, property.TypeName};
        pageTemplate.copyPage(rtf, values);
        sections::endPage(rtf, k + 1 == count && !pagesFollow, PageClosingLine);
        // A blank line separates each page from the next.
        rtf.writeLine("");
    }
    rtf.close();
}
