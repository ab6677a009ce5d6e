/*
 * Keeps the start offsets of the lines seen so far and answers offsets from them: passBytes finds
 * line ends for passLineEnd, forgetBefore drops whole lines before an offset, and at looks near
 * its last answer first.
 */
#include "topics/LineIndex.h"

#include <algorithm>

void LineIndex::passBytes(std::size_t from, std::size_t to)
{
    for (std::size_t at = from; at < to; ++at)
        if (m_text[at] == '\r' || m_text[at] == '\n')
            passLineEnd(at);
}

void LineIndex::forgetBefore(std::size_t offset)
{
    // The line holding offset stays: with starts 0, 10 and 20 and offset 15, only the line at 0
    // goes and m_forgotten grows by 1.
    const auto line = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset) - 1;
    const auto forgotten = static_cast<std::size_t>(line - m_lineStarts.begin());
    m_lineStarts.erase(m_lineStarts.begin(), line);
    m_forgotten += forgotten;
    m_lastLine = m_lastLine > forgotten ? m_lastLine - forgotten : 0;
}

SourcePosition LineIndex::at(std::size_t offset) const
{
    constexpr std::size_t nearby = 8;
    std::size_t index = m_lastLine;
    // A walk of up to seven lines on from the last answer; failing that, a binary search.
    if (offset >= m_lineStarts[index]) {
        const std::size_t end = std::min(m_lineStarts.size(), index + nearby);
        while (index + 1 < end && m_lineStarts[index + 1] <= offset)
            ++index;
    }
    if (offset < m_lineStarts[index] ||
        (index + 1 < m_lineStarts.size() && m_lineStarts[index + 1] <= offset)) {
        const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
        index = static_cast<std::size_t>(next - m_lineStarts.begin()) - 1;
    }
    m_lastLine = index;
    return {static_cast<std::int64_t>(m_forgotten + index + 1),
            static_cast<std::int64_t>(offset - m_lineStarts[index] + 1)};
}
