#include "pascal/PascalWords.h"

#include <array>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace pascal {

namespace {

constexpr unsigned SlotBits = 10;
constexpr std::size_t Slots = std::size_t(1) << SlotBits;
constexpr std::size_t Longest = 24; // "sysv_abi_default" and the like fit

// From the length and three bytes: constant work for a name of any length.
constexpr std::size_t slotOf(std::string_view text)
{
    const std::size_t n = text.size();
    std::uint32_t key = words::folded(text[0]) | words::folded(text[n - 1]) << 8 |
                        words::folded(text[n / 2]) << 16 | static_cast<std::uint32_t>(n) << 24;
    key *= 0x9E3779B1u; // Fibonacci hashing: the top bits mix all of the key
    return key >> (32 - SlotBits);
}

// Open addressing, built while compiling; a quarter of the slots are used
// at most, so a look-up of another name ends at its first slot mostly.
constexpr auto SlotTable = [] {
    std::array<std::uint8_t, Slots> table{};
    for (std::size_t i = 1; i < words::Count; ++i) {
        std::size_t slot = slotOf(words::Table[i].text);
        while (table[slot] != 0)
            slot = (slot + 1) & (Slots - 1);
        table[slot] = static_cast<std::uint8_t>(i);
    }
    return table;
}();

#if defined(__SSE2__) || defined(_M_X64)
// Each word's folded bytes in sixteen, zeros after it: a name is compared
// with a word in one step where sixteen bytes can be read from it.
struct alignas(16) FoldedWord {
    std::array<unsigned char, 16> bytes;
};
constexpr auto FoldedWords = [] {
    std::array<FoldedWord, words::Count> table{};
    for (std::size_t i = 1; i < words::Count; ++i)
        for (std::size_t j = 0; j < words::Table[i].text.size() && j < 16; ++j)
            table[i].bytes[j] = words::folded(words::Table[i].text[j]);
    return table;
}();

bool sameWord(std::uint8_t word, std::string_view identifier)
{
    const std::size_t n = identifier.size();
    if (words::Table[word].text.size() != n)
        return false;
    const __m128i name = _mm_or_si128(
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(identifier.data())), _mm_set1_epi8(0x20));
    const __m128i text = _mm_load_si128(reinterpret_cast<const __m128i *>(&FoldedWords[word]));
    const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(name, text)));
    const unsigned wanted = (1u << n) - 1;
    return (equal & wanted) == wanted;
}
#endif

} // namespace

std::uint8_t wordNumber(std::string_view identifier)
{
    if (identifier.empty() || identifier.size() > Longest)
        return 0;
    for (std::size_t slot = slotOf(identifier);; slot = (slot + 1) & (Slots - 1)) {
        const std::uint8_t word = SlotTable[slot];
        if (word == 0 || words::sameFolded(words::Table[word].text, identifier))
            return word;
    }
}

std::uint8_t wordNumber(std::string_view identifier, std::size_t readable)
{
#if defined(__SSE2__) || defined(_M_X64)
    if (readable >= 16 && !identifier.empty() && identifier.size() < 16) {
        for (std::size_t slot = slotOf(identifier);; slot = (slot + 1) & (Slots - 1)) {
            const std::uint8_t word = SlotTable[slot];
            if (word == 0 || sameWord(word, identifier))
                return word;
        }
    }
#else
    (void)readable;
#endif
    return wordNumber(identifier);
}

} // namespace pascal
