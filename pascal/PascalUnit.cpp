#include "pascal/PascalUnit.h"

namespace pascal {

namespace {

// FNV-1a, a byte at a time.
constexpr std::uint32_t HashStart = 2166136261u;

constexpr std::uint32_t hashStep(std::uint32_t hash, char c)
{
    return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
}

} // namespace

std::uint32_t UnitDecl::hashOf(std::string_view upper)
{
    std::uint32_t hash = HashStart;
    for (const char c : upper)
        hash = hashStep(hash, c);
    return hash;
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
    // Upper case and hash in one pass: a unit declares thousands of names.
    m_names.resize(offset + name.size());
    char *const upperText = m_names.data() + offset;
    std::uint32_t hash = HashStart;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c =
            name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - ('a' - 'A')) : name[i];
        upperText[i] = c;
        hash = hashStep(hash, c);
    }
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
