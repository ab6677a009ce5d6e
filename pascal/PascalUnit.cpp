#include "pascal/PascalUnit.h"

namespace pascal {

const Symbol *UnitDecl::find(const std::string &upper, std::uint32_t beforeSeq) const
{
    auto found = m_latest.find(upper);
    if (found == m_latest.end())
        return nullptr;
    // Declarations come in the order of their seq, so the first one before
    // the place, walking back, is the latest (a forward class and its full
    // declaration share a name).
    for (std::uint32_t i = found->second; i != Symbol::NoSymbol; i = m_symbols[i].previous)
        if (m_symbols[i].seq < beforeSeq)
            return &m_symbols[i];
    return nullptr;
}

std::vector<const Symbol *> UnitDecl::all(const std::string &upper) const
{
    std::vector<const Symbol *> symbols;
    auto found = m_latest.find(upper);
    if (found != m_latest.end())
        for (std::uint32_t i = found->second; i != Symbol::NoSymbol; i = m_symbols[i].previous)
            symbols.push_back(&m_symbols[i]);
    return symbols;
}

void UnitDecl::declare(std::string_view name, Symbol symbol)
{
    const auto index = static_cast<std::uint32_t>(m_symbols.size());
    auto [slot, added] = m_latest.try_emplace(upperName(name), index);
    if (!added) {
        symbol.previous = slot->second;
        slot->second = index;
    }
    m_symbols.push_back(symbol);
}

} // namespace pascal
