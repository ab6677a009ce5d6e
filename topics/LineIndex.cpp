#include "topics/LineIndex.h"

#include <algorithm>

LineIndex::LineIndex(std::string_view bytes)
{
    m_lineStarts.push_back(0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            m_lineStarts.push_back(i + 1);
    }
}

SourcePosition LineIndex::at(std::size_t offset) const
{
    const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    const std::size_t line = static_cast<std::size_t>(next - m_lineStarts.begin());
    return {static_cast<int>(line), static_cast<int>(offset - m_lineStarts[line - 1] + 1)};
}
