/*
 * Builds font and colour entries while the reader is inside those tables: control words fill a
 * pending entry, and each ';' in the text adds it to the document. A font also ends at the next \f
 * or at finishFont.
 */
#include "topics/RtfTables.h"

#include <string>
#include <utility>

void RtfTables::startTable(Table table)
{
    if (table == Table::Fonts)
        m_fontOpen = false;
    else
        m_colour = TopicDocument::Colour{};
}

bool RtfTables::applyWord(Table table, const ControlWordRow &row, int parameter, bool hasParameter)
{
    const int value = hasParameter ? parameter : 0;
    if (table == Table::Fonts) {
        if (row.word == Word::Font) {
            // A new \f ends a font that is still open, so a font left without its ';' is still
            // kept.
            finishFont();
            m_fontOpen = true;
            m_font = TopicDocument::Font{value, {}, {}};
            return true;
        }
        if (row.word != Word::FontFamily)
            return false;
        m_font.family = std::string(row.name.substr(1));
        return true;
    }
    switch (row.word) {
    case Word::Red:
        // Any colour word makes the entry explicit; a ';' with none before it, as at the start of
        // a colour table, adds an automatic colour.
        m_colour.automatic = false;
        m_colour.red = value;
        return true;
    case Word::Green:
        m_colour.automatic = false;
        m_colour.green = value;
        return true;
    case Word::Blue:
        m_colour.automatic = false;
        m_colour.blue = value;
        return true;
    default:
        return false;
    }
}

void RtfTables::text(Table table, std::string_view utf8)
{
    for (const char c : utf8) {
        // Name bytes count only after a \f; a colour table takes nothing from its text but the
        // ';'.
        if (c != ';') {
            if (table == Table::Fonts && m_fontOpen)
                m_font.name += c;
            continue;
        }
        if (table == Table::Fonts) {
            finishFont();
        } else {
            m_document.colours.push_back(m_colour);
            m_colour = TopicDocument::Colour{};
        }
    }
}

void RtfTables::finishFont()
{
    if (!m_fontOpen)
        return;
    m_fontOpen = false;
    const std::size_t first = m_font.name.find_first_not_of(' ');
    // Only spaces are trimmed; a name of spaces alone becomes empty.
    m_font.name = first == std::string::npos
                      ? std::string()
                      : m_font.name.substr(first, m_font.name.find_last_not_of(' ') - first + 1);
    m_document.fonts.add(std::move(m_font));
}
