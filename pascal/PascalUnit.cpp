#include "pascal/PascalUnit.h"

namespace pascal {

const Symbol *UnitDecl::find(const std::string &upper, std::uint32_t beforeSeq) const
{
    auto found = symbols.find(upper);
    if (found == symbols.end())
        return nullptr;
    // The latest declaration before the place wins: a forward class and its
    // full declaration share a name.
    const Symbol *best = nullptr;
    for (const Symbol &symbol : found->second)
        if (symbol.seq < beforeSeq)
            best = &symbol;
    return best;
}

void UnitDecl::declare(std::string_view name, Symbol symbol)
{
    symbols[upperName(name)].push_back(symbol);
}

} // namespace pascal
