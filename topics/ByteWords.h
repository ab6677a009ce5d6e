#pragma once

// Eight bytes of text tested at a time in one 64-bit word. Each mask flags
// the bytes of a kind in their high bits. Internal to the topics folder.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_words {

// Where the machine keeps the lowest byte of a word first, the first flag of
// a mask is the first byte of the text; scanning uses words only there.
inline constexpr bool inTextOrder = std::endian::native == std::endian::little;
inline constexpr std::uint64_t everyByte = 0x0101010101010101u;
inline constexpr std::uint64_t highBits = 0x8080808080808080u;

inline std::uint64_t load(const char *at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Bytes below limit (at most 0x80). A borrow carries on past a flagged byte,
// so only the first flag is sure; a scan uses that one alone.
inline std::uint64_t bytesBelow(std::uint64_t word, std::uint64_t limit)
{
    return (word - everyByte * limit) & ~word & highBits;
}

// Bytes equal to c; as bytesBelow, only the first flag is sure.
inline std::uint64_t bytesEqual(std::uint64_t word, char c)
{
    return bytesBelow(word ^ (everyByte * static_cast<unsigned char>(c)), 1);
}

// Bytes above limit (below 0x80), and every byte from 0x80 up. Seven bits of
// a byte plus the constant never carry into the next byte, so every flag is
// sure.
inline std::uint64_t bytesAbove(std::uint64_t word, std::uint64_t limit)
{
    return (((word & ~highBits) + everyByte * (0x7F - limit)) | word) & highBits;
}

// The position of the first flagged byte, in text order.
inline std::size_t firstFlagged(std::uint64_t flags)
{
    return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
}

} // namespace byte_words
