#pragma once

#include "topics/Topic.h"
#include "topics/TopicProblem.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct TopicFont {
    int number = 0;     // \fN
    std::string name;   // UTF-8, without the closing ';'
    std::string family; // "swiss", "roman", "modern", ... from \fswiss etc.; may be empty
};

// The font table in file order, looked up by number in constant time: every
// run of text asks for its font, and a file may define a million of them.
class FontTable {
public:
    FontTable() = default;
    FontTable(std::initializer_list<TopicFont> fonts)
    {
        for (const TopicFont &font : fonts)
            add(font);
    }

    // A number defined twice keeps its first entry.
    void add(TopicFont font)
    {
        m_index.try_emplace(font.number, m_fonts.size());
        m_fonts.push_back(std::move(font));
    }
    const TopicFont *find(int number) const
    {
        const auto it = m_index.find(number);
        return it == m_index.end() ? nullptr : &m_fonts[it->second];
    }

    std::size_t size() const { return m_fonts.size(); }
    const TopicFont &operator[](std::size_t i) const { return m_fonts[i]; }
    std::vector<TopicFont>::const_iterator begin() const { return m_fonts.begin(); }
    std::vector<TopicFont>::const_iterator end() const { return m_fonts.end(); }

private:
    std::vector<TopicFont> m_fonts;
    std::unordered_map<int, std::size_t> m_index;
};

// What a topic file holds, as read: the topics in file order, the font and
// colour tables for showing them, and the problems the reading itself met.
struct TopicDocument {
    using Font = TopicFont;
    struct Colour {
        bool automatic = true; // an entry without \red, \green, \blue
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    int codePage = 1252; // as read: an unknown \ansicpg leaves 1252
    int defaultFont = 0; // \deff
    FontTable fonts;
    std::vector<Colour> colours;
    std::vector<Topic> topics;
    // not-rtf, unbalanced-groups, control-word-too-long, too-deep,
    // unknown-code-page; checkTopics() adds the rest.
    std::vector<TopicProblem> readProblems;
};
