#include "pascal/PascalUnit.h"

#include <cstring>

namespace pascal {

namespace {

// Names are upper-cased and hashed eight bytes at a time: a unit declares
// thousands. The same text gives the same hash whatever the order of bytes.
constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15ull;

// ASCII letters a-z made A-Z in each byte of the word, other bytes as they
// are; no byte carries into the next.
std::uint64_t upperWord(std::uint64_t word)
{
    const std::uint64_t low7 = word & (0x7F * Ones);
    const std::uint64_t fromA = low7 + (0x80 - 'a') * Ones;     // high bit where >= 'a'
    const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * Ones; // high bit where > 'z'
    const std::uint64_t lower = fromA & ~pastZ & ~word & (0x80 * Ones);
    return word - (lower >> 2);
}

// The hash of the name's upper case, which goes to upperOut where given.
std::uint32_t upperHash(std::string_view name, char *upperOut)
{
    std::uint64_t hash = name.size() * Mix;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + i, 8);
        word = upperWord(word);
        if (upperOut)
            std::memcpy(upperOut + i, &word, 8);
        hash = (hash ^ word) * Mix;
    }
    if (i < name.size()) { // the last bytes, in the low ones of a word as read
        unsigned char last[8] = {};
        std::memcpy(last, name.data() + i, name.size() - i);
        std::uint64_t word;
        std::memcpy(&word, last, 8);
        word = upperWord(word);
        if (upperOut) {
            std::memcpy(last, &word, 8);
            std::memcpy(upperOut + i, last, name.size() - i);
        }
        hash = (hash ^ word) * Mix;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

} // namespace

std::uint32_t UnitDecl::hashOf(std::string_view upper)
{
    return upperHash(upper, nullptr);
}

std::string_view UnitDecl::nameOf(std::uint32_t symbol) const
{
    const NameSpan span = m_nameOf[symbol];
    return std::string_view(m_names).substr(span.offset, span.length);
}

// The slot of the name, or the empty slot where it would go.
std::uint32_t UnitDecl::slotOf(std::string_view upper, std::uint32_t hash) const
{
    const auto mask = static_cast<std::uint32_t>(m_slots.size() - 1);
    for (std::uint32_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = m_slots[i];
        if (slot.symbol == Symbol::NoSymbol || (slot.hash == hash && nameOf(slot.symbol) == upper))
            return i;
    }
}

void UnitDecl::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot &slot : old)
        if (slot.symbol != Symbol::NoSymbol)
            m_slots[slotOf(nameOf(slot.symbol), slot.hash)] = slot;
}

const Symbol *UnitDecl::find(std::string_view upper, std::uint32_t hash,
                             std::uint32_t beforeSeq) const
{
    if (m_slots.empty())
        return nullptr;
    // Declarations come in the order of their seq, so the first one before
    // the place, walking back, is the latest (a forward class and its full
    // declaration share a name).
    for (std::uint32_t i = m_slots[slotOf(upper, hash)].symbol; i != Symbol::NoSymbol;
         i = m_symbols[i].previous)
        if (m_symbols[i].seq < beforeSeq)
            return &m_symbols[i];
    return nullptr;
}

const Symbol *UnitDecl::findInFirst(std::string_view upper, std::size_t count) const
{
    if (m_slots.empty())
        return nullptr;
    for (std::uint32_t i = m_slots[slotOf(upper, hashOf(upper))].symbol; i != Symbol::NoSymbol;
         i = m_symbols[i].previous)
        if (i < count)
            return &m_symbols[i];
    return nullptr;
}

std::vector<const Symbol *> UnitDecl::all(std::string_view upper) const
{
    std::vector<const Symbol *> symbols;
    if (!m_slots.empty())
        for (std::uint32_t i = m_slots[slotOf(upper, hashOf(upper))].symbol; i != Symbol::NoSymbol;
             i = m_symbols[i].previous)
            symbols.push_back(&m_symbols[i]);
    return symbols;
}

void UnitDecl::declare(std::string_view name, Symbol symbol)
{
    if (2 * (m_used + 1) > m_slots.size())
        grow();
    const auto index = static_cast<std::uint32_t>(m_symbols.size());
    const auto offset = static_cast<std::uint32_t>(m_names.size());
    // Upper case and hash in one pass.
    m_names.resize(offset + name.size());
    char *const upperText = m_names.data() + offset;
    const std::uint32_t hash = upperHash(name, upperText);
    const std::string_view upper(upperText, name.size());
    m_nameOf.push_back({offset, static_cast<std::uint32_t>(name.size())});
    Slot &slot = m_slots[slotOf(upper, hash)];
    if (slot.symbol == Symbol::NoSymbol) {
        ++m_used;
        slot.hash = hash;
    } else {
        symbol.previous = slot.symbol;
    }
    slot.symbol = index;
    m_symbols.push_back(symbol);
}

} // namespace pascal
