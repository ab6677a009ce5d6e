/*
 * Writes the method part of the documentation: a list of method names built by
 * sections::writeList, and one page per method appended to the file at rtfPath. Each page is
 * copied from the method page template with the method's description, note, name, kind and detail
 * filled in.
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

// Passed as the last argument of writeList for the method list; the property list passes 4
// instead.
constexpr std::size_t methodListTrailerLines = 2;

} // namespace

void WriteMethodList(const GenerationTables &tables, const ToolSettings &settings,
                     const std::string &rtfPath)
{
    sections::writeList(tables, rtfPath, settings.MethodListRtf,
                        sections::namesOf(tables.MethodTable), section_placeholders::methodItem,
                        methodListTrailerLines);
}

void WriteMethodPages(const GenerationTables &tables, const ToolSettings &settings,
                      const std::string &rtfPath)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    const std::size_t count = tables.MethodTable.size();
    // Event pages, if any, come after the method pages, so the closing flag below is set only for
    // the last method page and only when the event table is empty.
    const bool pagesFollow = !tables.EventTable.empty();
    sections::PageTemplate pageTemplate(tables, settings.MethodPageRtf,
                                        section_placeholders::methodPage);
    for (std::size_t k = 0; k < count; ++k) {
        const MethodEntry &method = tables.MethodTable[k];
        const std::string description = MethodDescription(tables, method.Name);
        const std::string note = MethodNote(method.Name);
        const std::string_view values[] = {description, note, method.Name, method.Kind,
                                           method.Detail};
        pageTemplate.copyPage(rtf, values);
        sections::endPage(rtf, k + 1 == count && !pagesFollow, PageClosingLine);
        rtf.writeLine("");
    }
    rtf.close();
}
