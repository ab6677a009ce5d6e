#pragma once

#include "topics/TextBlocks.h"
#include "topics/TopicLookup.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The context strings of a file, each with the line that first defines it,
// matched as help compilers match them (ContextStringHash/Equal). The
// strings are kept back to back in blocks that never move, so the table
// holds views of them.
class ContextStringLines {
public:
    // Defines id on line (counted from 1) when it is new; else the line
    // that defined it first.
    std::optional<std::int64_t> insert(std::string_view id, std::int64_t line);
    bool contains(std::string_view id) const;
    // The most strings that share one bucket of the table: strings that hash
    // alike show as a long chain.
    std::size_t longestChain() const;

private:
    TextBlocks m_text;
    ContextStringMap<std::int64_t> m_lines;
};
