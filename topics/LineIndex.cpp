#include "topics/LineIndex.h"

#include <algorithm>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The offset of the next CR or LF at or after from, or size.
std::size_t nextLineEnd(const char *data, std::size_t from, std::size_t size)
{
    std::size_t at = from;
#ifdef __SSE2__
    // Sixteen bytes a step: a line of a topic file is some dozens of bytes.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at));
        const int ends =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (ends != 0)
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(ends)));
    }
#endif
    while (at < size && data[at] != '\r' && data[at] != '\n')
        ++at;
    return at;
}

} // namespace

LineIndex::LineIndex(std::string_view bytes)
{
    m_lineStarts.reserve(bytes.size() / 64 + 1);
    m_lineStarts.push_back(0);
    const char *const data = bytes.data();
    const std::size_t size = bytes.size();
    for (std::size_t end = nextLineEnd(data, 0, size); end < size;
         end = nextLineEnd(data, end, size)) {
        if (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n')
            ++end; // CR LF ends one line
        m_lineStarts.push_back(++end);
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
