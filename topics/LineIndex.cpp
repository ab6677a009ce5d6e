#include "topics/LineIndex.h"

#include <algorithm>
#include <cstring>

namespace {

// The next byte c at or after from, or end; memchr runs many bytes a step.
const char *nextOf(const char *from, const char *end, char c)
{
    const void *found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char *>(found) : end;
}

} // namespace

LineIndex::LineIndex(std::string_view bytes)
{
    m_lineStarts.reserve(bytes.size() / 64 + 1);
    m_lineStarts.push_back(0);
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    // The next CR and LF are kept apart, each found again only once passed,
    // so that a file without one of them is still read once.
    const char *cr = nextOf(begin, end, '\r');
    const char *lf = nextOf(begin, end, '\n');
    while (cr != end || lf != end) {
        const char *lineEnd = std::min(cr, lf);
        if (lineEnd == cr && lf != end && lineEnd + 1 == lf)
            lineEnd = lf; // CR LF ends one line
        const char *next = lineEnd + 1;
        m_lineStarts.push_back(static_cast<std::size_t>(next - begin));
        if (cr < next)
            cr = nextOf(next, end, '\r');
        if (lf < next)
            lf = nextOf(next, end, '\n');
    }
}

SourcePosition LineIndex::at(std::size_t offset) const
{
    constexpr std::size_t kNearby = 8;
    // m_lineStarts[index] is the start of line index + 1.
    std::size_t index = m_lastLine;
    if (offset >= m_lineStarts[index]) {
        const std::size_t end = std::min(m_lineStarts.size(), index + kNearby);
        while (index + 1 < end && m_lineStarts[index + 1] <= offset)
            ++index;
    }
    if (offset < m_lineStarts[index] ||
        (index + 1 < m_lineStarts.size() && m_lineStarts[index + 1] <= offset)) {
        const auto next = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
        index = static_cast<std::size_t>(next - m_lineStarts.begin()) - 1;
    }
    m_lastLine = index;
    return {static_cast<int>(index + 1), static_cast<int>(offset - m_lineStarts[index] + 1)};
}
