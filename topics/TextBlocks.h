#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

// Strings kept back to back in blocks that never move: a view of a kept
// string stays valid, and keeping more copies nothing already kept, nor
// asks for fresh memory twice the size of what is kept, as a growing
// string does.
class TextBlocks {
public:
    std::string_view keep(std::string_view text);

private:
    static constexpr std::size_t blockSize = 64 * 1024;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char *m_free = nullptr; // in the last block
    std::size_t m_left = 0;
};
