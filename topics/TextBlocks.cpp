#include "topics/TextBlocks.h"

#include <algorithm>

std::string_view TextBlocks::keep(std::string_view text)
{
    if (text.size() > m_left) {
        // A string longer than a block has one of its own.
        const std::size_t size = std::max(blockSize, text.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_free = m_blocks.back().get();
        m_left = size;
    }
    const std::string_view kept(m_free, text.size());
    std::copy(text.begin(), text.end(), m_free);
    m_free += text.size();
    m_left -= text.size();
    return kept;
}
