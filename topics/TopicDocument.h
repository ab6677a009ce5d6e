#pragma once

#include "topics/Topic.h"
#include "topics/TopicProblem.h"

#include <string>
#include <vector>

// What a topic file holds, as read: the topics in file order, the font and
// colour tables for showing them, and the problems the reading itself met.
struct TopicDocument {
    struct Font {
        int number = 0;     // \fN
        std::string name;   // UTF-8, without the closing ';'
        std::string family; // "swiss", "roman", "modern", ... from \fswiss etc.; may be empty
    };
    struct Colour {
        bool automatic = true; // an entry without \red, \green, \blue
        int red = 0;
        int green = 0;
        int blue = 0;
    };

    int codePage = 1252; // as read: an unknown \ansicpg leaves 1252
    int defaultFont = 0; // \deff
    std::vector<Font> fonts;
    std::vector<Colour> colours;
    std::vector<Topic> topics;
    // not-rtf, unbalanced-groups, control-word-too-long, too-deep,
    // unknown-code-page; checkTopics() adds the rest.
    std::vector<TopicProblem> readProblems;
};
