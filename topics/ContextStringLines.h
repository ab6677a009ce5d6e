#pragma once

#include "topics/TextBlocks.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The context strings of a file, each with the line that first defines it,
// matched as help compilers match them (ContextStringHash/Equal). A check
// looks one up for every jump of the file: the strings are kept back to back
// in blocks and the table is open, so a lookup touches one slot and the
// text, and an insert allocates nothing of its own.
class ContextStringLines {
public:
    // Defines id on line (counted from 1) when it is new; else the line
    // that defined it first.
    std::optional<std::int64_t> insert(std::string_view id, std::int64_t line);
    bool contains(std::string_view id) const;
    // Slots looked at by every insert and lookup so far: strings that hash
    // alike show as a count that grows faster than the lookups.
    std::size_t probes() const { return m_probes; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string_view text; // in m_text
        std::int64_t line = 0; // 0: the slot is free (lines count from 1)
    };

    // The slot that holds id, else the free one where it would go.
    std::size_t find(std::string_view id, std::uint64_t hash) const;
    void grow();

    TextBlocks m_text;
    std::vector<Slot> m_slots; // a power of two of them, at most three quarters used
    std::size_t m_count = 0;
    mutable std::size_t m_probes = 0;
};
