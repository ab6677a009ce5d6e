#include "generation/SectionWriters.h"

#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/RtfLines.h"
#include "generation/SectionFiles.h"
#include "generation/TextTemplates.h"
#include "platform/TextFile.h"
#include "settings/ToolSettings.h"

namespace {

constexpr std::size_t kMethodListTrailerLines = 2;

std::string methodPageLine(const GenerationTables &tables, const MethodEntry &method,
                           const std::string &description, std::string_view line)
{
    const std::string note = MethodNote(method.Name);
    const Substitution own[] = {{"_MethodDescription_", description},
                                {"_MethodNote_", note},
                                {"_MethodName_", method.Name},
                                {"_MethodType_", method.Kind},
                                {"_MethodDetail_", method.Detail}};
    return ApplyPlaceholders(tables, line, own);
}

} // namespace

void WriteMethodList(const GenerationTables &tables, const ToolSettings &settings,
                     const std::string &rtfPath)
{
    sections::writeList(tables, rtfPath, settings.MethodListRtf,
                        sections::namesOf(tables.MethodTable), "_MethodName_",
                        kMethodListTrailerLines);
}

void WriteMethodPages(const GenerationTables &tables, const ToolSettings &settings,
                      const std::string &rtfPath)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    const std::size_t count = tables.MethodTable.size();
    const bool pagesFollow = !tables.EventTable.empty();
    sections::PageTemplate pageTemplate(settings.MethodPageRtf);
    for (std::size_t k = 0; k < count; ++k) {
        const MethodEntry &method = tables.MethodTable[k];
        const std::string description = MethodDescription(tables, method.Name);
        pageTemplate.copyPage(rtf, [&](std::string_view line) {
            return methodPageLine(tables, method, description, line);
        });
        sections::endPage(rtf, k + 1 == count && !pagesFollow, PageClosingLine);
        rtf.writeLine("");
    }
    rtf.close();
}
