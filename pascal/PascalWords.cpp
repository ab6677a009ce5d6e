#include "pascal/PascalWords.h"

#include <array>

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

} // namespace pascal
