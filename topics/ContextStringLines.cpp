/*
 * Records each context string with the line that first defines it, keyed by views into storage
 * that never moves.
 */
#include "topics/ContextStringLines.h"

#include <algorithm>

std::optional<std::int64_t> ContextStringLines::insert(std::string_view id, std::int64_t line)
{
    if (const auto found = m_lines.find(id); found != m_lines.end())
        return found->second;
    // Only a new id is copied into m_text; a duplicate returns the first line.
    m_lines.emplace(m_text.keep(id), line);
    return std::nullopt;
}

bool ContextStringLines::contains(std::string_view id) const
{
    return m_lines.contains(id);
}

std::size_t ContextStringLines::longestChain() const
{
    std::size_t longest = 0;
    // Visits every bucket, so it costs time in proportion to the bucket count.
    for (std::size_t b = 0; b < m_lines.bucket_count(); ++b)
        longest = std::max(longest, m_lines.bucket_size(b));
    return longest;
}
