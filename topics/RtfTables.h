#pragma once

#include "topics/ControlWords.h"
#include "topics/TopicDocument.h"

#include <string_view>

// Fills the document's font and colour tables from the words and the text
// of those two destinations: a font is its \f number, its family word and
// its name up to ';', a colour its \red, \green and \blue up to ';'.
class RtfTables {
public:
    enum class Table { Fonts, Colours };

    explicit RtfTables(TopicDocument &document) : m_document(document) {}

    void startTable(Table table);
    // A word inside a table; false for a word that means nothing there,
    // which the reader then takes as it would elsewhere.
    bool applyWord(Table table, const ControlWordRow &row, int parameter, bool hasParameter);
    void text(Table table, std::string_view utf8);
    // The font table's group closed: a font without its ';' ends there.
    void finishFont();

private:
    TopicDocument &m_document;
    bool m_fontOpen = false;
    TopicDocument::Font m_font;
    TopicDocument::Colour m_colour;
};
