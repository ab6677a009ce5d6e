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
    : m_tables(tables), m_path(std::move(path)), m_ownPlaceholders(std::move(ownPlaceholders)),
      m_ownDelimiter(StretchRow::sharedDelimiter(m_ownPlaceholders))
{
}

PageTemplate::Line PageTemplate::prepare(std::string_view line) const
{
    Line prepared{ApplyPlaceholders(m_tables, line), m_ownPlaceholders.size(), {}};
    // The own placeholders before the first that occurs leave the line as it
    // is whatever their values, so the pages start from that one.
    for (std::size_t i = 0; i < m_ownPlaceholders.size(); ++i) {
        if (prepared.text.find(m_ownPlaceholders[i]) != std::string::npos) {
            prepared.firstOwn = i;
            break;
        }
    }
    if (m_ownDelimiter && prepared.firstOwn < m_ownPlaceholders.size())
        prepared.stretches = StretchRow::split(prepared.text, *m_ownDelimiter);
    return prepared;
}

void PageTemplate::writeLine(TextFileWriter &rtf, const Line &line,
                             std::span<const Substitution> substitutions)
{
    if (line.firstOwn == substitutions.size()) {
        rtf.writeLine(line.text);
        return;
    }
    if (m_rowFits && m_row.withinBounds(line.text.size())) {
        m_row.start(line.text, line.stretches);
        for (const Substitution &substitution : substitutions.subspan(line.firstOwn))
            m_row.replace(substitution);
        m_row.writeTo(m_buffer);
    } else {
        m_buffer.assign(line.text);
        replaceEachIn(m_buffer, substitutions.subspan(line.firstOwn));
    }
    rtf.writeLine(m_buffer);
}

void PageTemplate::copyPage(TextFileWriter &rtf, std::span<const std::string_view> ownValues)
{
    m_substitutions.clear();
    for (std::size_t i = 0; i < m_ownPlaceholders.size(); ++i)
        m_substitutions.push_back({m_ownPlaceholders[i], ownValues[i]});
    m_rowFits = m_ownDelimiter && m_row.fits(*m_ownDelimiter, ownValues);
    if (m_read) {
        for (const Line &line : m_lines)
            writeLine(rtf, line, m_substitutions);
        return;
    }
    TextFileReader reader(m_path);
    m_lines.clear();
    while (!reader.eof()) {
        m_lines.push_back(prepare(reader.readLine()));
        writeLine(rtf, m_lines.back(), m_substitutions);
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
