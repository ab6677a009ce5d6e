#pragma once

#include "topics/TopicCheck.h"
#include "topics/TopicReader.h"

#include <string>
#include <string_view>
#include <vector>

// The warning lines of a topic file given as bytes, named "f.rtf".
inline std::string warningsOf(std::string_view bytes)
{
    return warningLines("f.rtf", checkTopics(readTopicText(bytes)));
}

// The same, with the file read topic by topic and no topic kept.
inline std::string warningsTopicByTopic(std::string_view bytes)
{
    TopicChecker checker;
    const TopicDocument document = readTopicTextByTopic(bytes, checker);
    return warningLines("f.rtf", checker.finish(document.readProblems));
}

// The visible text of a topic's paragraphs, a paragraph a line.
inline std::string shownText(const Topic &topic)
{
    std::string text;
    for (const Paragraph &paragraph : topic.paragraphs) {
        for (const TextRun &run : paragraph.runs)
            text += run.text;
        text += '|';
    }
    return text;
}

// Line and column of every offset of a text, its end included, counted one
// byte at a time.
inline std::vector<SourcePosition> positionsByteByByte(std::string_view text)
{
    std::vector<SourcePosition> positions;
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        positions.push_back({line, column});
        if (i == text.size())
            break;
        const bool endsLine =
            text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        if (endsLine) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return positions;
}
