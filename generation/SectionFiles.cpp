#include "generation/SectionFiles.h"

#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/RtfLines.h"

namespace sections {

namespace {
constexpr int kHeaderLines = 4;
}

void writeList(const GenerationTables &tables, const std::string &rtfPath,
               const std::string &templatePath, const std::vector<std::string> &names,
               std::string_view namePlaceholder, std::size_t trailerLines)
{
    TextFileWriter rtf(rtfPath, TextFileWriter::Mode::Append);
    TextFileReader listTemplate(templatePath);
    for (int i = 0; i < kHeaderLines; ++i)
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
                           std::vector<std::string_view> ownPlaceholders)
    : m_tables(tables), m_path(std::move(path))
{
    for (const std::string_view placeholder : ownPlaceholders)
        m_substitutions.push_back({placeholder, {}});
    m_ownDelimiter = StretchRow::sharedDelimiter(m_substitutions);
}

PageTemplate::Line PageTemplate::prepare(std::string_view line) const
{
    Line prepared{ApplyPlaceholders(m_tables, line), m_substitutions.size(), {}};
    // The own placeholders before the first that occurs leave the line as it
    // is whatever their values, so the pages start from that one.
    for (std::size_t i = 0; i < m_substitutions.size(); ++i) {
        if (prepared.text.find(m_substitutions[i].placeholder) != std::string::npos) {
            prepared.firstOwn = i;
            break;
        }
    }
    if (m_ownDelimiter && prepared.firstOwn < m_substitutions.size())
        prepared.stretches = StretchRow::split(prepared.text, *m_ownDelimiter);
    return prepared;
}

void PageTemplate::writeLine(TextFileWriter &rtf, const Line &line)
{
    const std::span<const Substitution> from =
        std::span<const Substitution>(m_substitutions).subspan(line.firstOwn);
    if (from.empty()) {
        rtf.writeLine(line.text);
        return;
    }
    if (m_rowFits && m_row.withinBounds(line.text.size())) {
        m_row.follow(line.text, line.stretches, from);
        m_row.writeTo(m_buffer);
    } else {
        m_buffer.assign(line.text);
        replaceEachIn(m_buffer, from);
    }
    rtf.writeLine(m_buffer);
}

void PageTemplate::copyPage(TextFileWriter &rtf, std::span<const std::string_view> ownValues)
{
    for (std::size_t i = 0; i < m_substitutions.size(); ++i)
        m_substitutions[i].value = ownValues[i];
    m_rowFits = m_ownDelimiter && m_row.fits(*m_ownDelimiter, m_substitutions);
    if (m_read) {
        for (const Line &line : m_lines)
            writeLine(rtf, line);
        return;
    }
    TextFileReader reader(m_path);
    m_lines.clear();
    while (!reader.eof()) {
        m_lines.push_back(prepare(reader.readLine()));
        writeLine(rtf, m_lines.back());
    }
    reader.close();
    m_read = true;
}

void endPage(TextFileWriter &rtf, bool lastOfFile, std::string_view closingLine)
{
    if (lastOfFile) {
        rtf.writeLine(closingLine);
        rtf.writeLine(DocumentClosingLine);
    } else {
        rtf.writeLine(PageSeparatorLine);
    }
}

} // namespace sections
