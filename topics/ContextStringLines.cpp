#include "topics/ContextStringLines.h"

#include "topics/TopicLookup.h"

std::size_t ContextStringLines::find(std::string_view id, std::uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        ++m_probes;
        const Slot &slot = m_slots[i];
        if (slot.line == 0 || (slot.hash == hash && ContextStringEqual()(slot.text, id)))
            return i;
    }
}

void ContextStringLines::grow()
{
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.line == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].line != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

std::optional<std::int64_t> ContextStringLines::insert(std::string_view id, std::int64_t line)
{
    if ((m_count + 1) * 4 > m_slots.size() * 3)
        grow();
    const std::uint64_t hash = ContextStringHash()(id);
    Slot &slot = m_slots[find(id, hash)];
    if (slot.line != 0)
        return slot.line;
    slot = {hash, m_text.keep(id), line};
    ++m_count;
    return std::nullopt;
}

bool ContextStringLines::contains(std::string_view id) const
{
    if (m_count == 0)
        return false;
    return m_slots[find(id, ContextStringHash()(id))].line != 0;
}
