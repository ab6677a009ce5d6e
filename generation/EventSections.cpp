/*
 * Writes the event section of the RTF file: a list of the event names, then one page per event
 * appended to the file, filled from the event page template with the event's name and type. The
 * last event page gets the closing line, and when no section has any row, a closing page is still
 * written.
 */
#include "generation/SectionWriters.h"

#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/RtfLines.h"
#include "generation/SectionFiles.h"
#include "generation/SectionPlaceholders.h"
#include "platform/TextFile.h"
#include "settings/ToolSettings.h"

namespace {

constexpr std::size_t eventListTrailerLines = 2;

// True only when properties, methods and events are all empty.
bool hasNoPages(const GenerationTables &tables)
{
    return tables.PropertyTable.empty() && tables.MethodTable.empty() && tables.EventTable.empty();
}

} // namespace

void WriteEventList(const GenerationTables &tables, const ToolSettings &settings,
                    const std::string &rtfPath)
{
    sections::writeList(tables, rtfPath, settings.EventListRtf,
                        sections::namesOf(tables.EventTable), section_placeholders::eventItem,
                        eventListTrailerLines);
}

void WriteEventPages(const GenerationTables &tables, const ToolSettings &settings,
                     const std::string &rtfPath)
{
    // Appends, so the pages follow whatever the earlier writers put in the file.
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    const std::size_t count = tables.EventTable.size();
    // The page template is set up once before the loop and then copied once for each event.
    sections::PageTemplate pageTemplate(tables, settings.EventPageRtf,
                                        section_placeholders::eventPage);
    for (std::size_t k = 0; k < count; ++k) {
        const PropertyEntry &event = tables.EventTable[k];
        const std::string_view values[] = {event.Name, event.TypeName};
        pageTemplate.copyPage(rtf, values);
        // Only the last page gets the closing form: with three events, k = 2 gives k + 1 == count.
        sections::endPage(rtf, k + 1 == count, EventPageClosingLine);
    }
    // With no page at all, nothing else would close the document.
    if (hasNoPages(tables))
        sections::endPage(rtf, true, NoPageClosingLine);
    rtf.close();
}
