/*
 * Holds the steps the section writers share. writeList appends a list from its template.
 * PageTemplate writes one page per entry, and each line takes its values in two stages: the
 * table's placeholders are replaced once and kept, and the section's own placeholders are filled
 * per page. endPage follows every page, writing either the separator or the closing lines.
 */
#include "generation/SectionFiles.h"

#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/RtfLines.h"

namespace sections {

namespace {
// The first four template lines form the list's header, and only they and the item line get the
// table's placeholders.
constexpr int headerLines = 4;
}

void writeList(const GenerationTables &tables, const std::string &rtfPath,
               const std::string &templatePath, const std::vector<std::string> &names,
               std::string_view namePlaceholder, std::size_t trailerLines)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    TextFileReader listTemplate(templatePath);
    for (int i = 0; i < headerLines; ++i)
        rtf.writeLine(ApplyPlaceholders(tables, listTemplate.readLine()));
    const std::string itemLine = ApplyPlaceholders(tables, listTemplate.readLine());
    for (const std::string &name : names)
        rtf.writeLine(ReplaceAll(itemLine, namePlaceholder, name));
    for (std::size_t i = 0; i < trailerLines; ++i)
        rtf.writeLine(listTemplate.readLine());
    listTemplate.close();
    rtf.close();
}

PageTemplate::PageTemplate(const GenerationTables &tables, std::string path,
                           std::span<const std::string_view> ownPlaceholders)
    : m_tables(tables), m_path(std::move(path)), m_own(ownPlaceholders)
{
}

void PageTemplate::writeLine(TextFileWriter &rtf, const RepeatedSubstitution::Text &line)
{
    m_own.apply(line, m_buffer);
    rtf.writeLine(m_buffer);
}

void PageTemplate::copyPage(TextFileWriter &rtf, std::span<const std::string_view> ownValues)
{
    // The values are set before either branch, so the cached lines and the first reading both use
    // this entry's values.
    m_own.setValues(ownValues);
    if (m_read) {
        for (const RepeatedSubstitution::Text &line : m_lines)
            writeLine(rtf, line);
        return;
    }
    TextFileReader reader(m_path);
    // Discards lines kept from an earlier reading that failed midway, since the file is read again
    // from its start.
    m_lines.clear();
    while (!reader.eof()) {
        m_lines.push_back(m_own.prepare(ApplyPlaceholders(m_tables, reader.readLine())));
        writeLine(rtf, m_lines.back());
    }
    reader.close();
    // This is set only after the whole file was read, so a failed first page makes the next page
    // read the file again.
    m_read = true;
}

void endPage(TextFileWriter &rtf, bool lastOfFile, std::string_view closingLine)
{
    // The last page gets the section's closing form and then the document's closing line. Any
    // other page gets only the separator.
    if (lastOfFile) {
        rtf.writeLine(closingLine);
        rtf.writeLine(DocumentClosingLine);
    } else {
        rtf.writeLine(PageSeparatorLine);
    }
}

} // namespace sections
