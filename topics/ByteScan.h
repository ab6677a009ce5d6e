#pragma once

#include "platform/FastPaths.h"
#include "topics/ByteWords.h"
#include "topics/ControlWords.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Scanning the bytes of a topic file: plain text, and control words with
// their parameters.
//
// Two tricks are kept because they pay, measured with callgrind on `check`
// of the topic file of a described class of 5,000 properties (4 MB):
// - the cache of scanned control words: 95 M instructions with it, 161 M
//   without (it saves 41%); 2,048 slots miss less than 512 did (101 M);
// - the SSE2 scan of plain text, sixteen bytes a step: without it as well,
//   171 M (it saves 10 M more). Without SSE2, an eight-byte scan stands in.
// Everything else is the plain loop: packed word keys, an eight-byte letter
// scan and both text scans at once each saved less than the lines they cost.
// fast_paths turns both tricks off, for tests that compare the two ways.

// A control word as the file spells it after its backslash: its letters,
// then an optional parameter, then an optional blank that belongs to it.
struct ControlWord {
    const ControlWordRow *row = nullptr; // nullptr: a word the reader ignores
    std::size_t length = 0;              // bytes after the backslash, blank included
    bool hasParameter = false;
    int parameter = 0;
    bool tooLong = false; // more than 32 letters, or a parameter outside 32 bits
};

// The word at the start of text, which starts with a letter.
ControlWord scanControlWord(std::string_view text);

namespace byte_scan_detail {
// Bytes that are plain ASCII text of the file: no group, no control, no line
// end. A table, as most bytes of a file go through this test.
constexpr std::array<bool, 256> plainTextBytes = [] {
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b)
        plain[b] = b != '\\' && b != '{' && b != '}';
    return plain;
}();

} // namespace byte_scan_detail

inline bool isPlainTextByte(char c)
{
    return byte_scan_detail::plainTextBytes[static_cast<unsigned char>(c)];
}

// The end of the plain text that starts at from: no group, no control, no
// byte below 0x20 or from 0x80 up. Inline: it comes for every piece of text.
inline std::size_t plainTextEnd(const char *data, std::size_t from, std::size_t size)
{
    std::size_t end = from;
    if (fast_paths::enabled()) {
#ifdef __SSE2__
        // Sixteen bytes a step (every x86-64 processor has the instructions);
        // bytes from 0x80 up count as below 0x20 here, as the comparison
        // takes bytes as signed.
        const __m128i space = _mm_set1_epi8(0x20);
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i open = _mm_set1_epi8('{');
        const __m128i close = _mm_set1_epi8('}');
        for (; end + 16 <= size; end += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + end));
            const __m128i stops = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, backslash)),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)));
            if (const int mask = _mm_movemask_epi8(stops); mask != 0)
                return end +
                       static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
        }
#else
        // Eight bytes a step where the byte order allows it.
        using namespace byte_words;
        if constexpr (inTextOrder) {
            for (; end + 8 <= size; end += 8) {
                const std::uint64_t word = load(data + end);
                const std::uint64_t stops = bytesBelow(word, 0x20) | bytesAbove(word, 0x7F) |
                                            bytesEqual(word, '\\') | bytesEqual(word, '{') |
                                            bytesEqual(word, '}');
                if (stops != 0)
                    return end + firstFlagged(stops);
            }
        }
#endif
    }
    while (end < size && isPlainTextByte(data[end]))
        ++end;
    return end;
}

// A file spells the same few control words with the same bytes after them
// thousands of times: the scan of each eight bytes after a backslash is
// kept, so that most words are a lookup. The scan depends on the bytes alone.
class ShortWordCache {
public:
    // The word that the eight bytes at `at` start with, or nullptr when it
    // does not end within them. Inline: it comes for most words of a file.
    const ControlWord *find(const char *at)
    {
        std::uint64_t bytes;
        std::memcpy(&bytes, at, sizeof bytes);
        Slot &slot = m_slots[(bytes * 0x9E3779B97F4A7C15u) >> (64 - slotBits)];
        // No slot stays empty for long: eight bytes after a backslash never
        // are all zero, as the first is a letter.
        if (slot.bytes != bytes) [[unlikely]]
            fill(slot, at, bytes);
        return slot.complete ? &slot.word : nullptr;
    }

private:
    struct Slot {
        std::uint64_t bytes = 0;
        bool complete = false;
        ControlWord word;
    };
    static void fill(Slot &slot, const char *at, std::uint64_t bytes);
    static constexpr int slotBits = 11;
    std::array<Slot, std::size_t{1} << slotBits> m_slots{};
};
