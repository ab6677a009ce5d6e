#pragma once

#include "topics/Hotspot.h"
#include "topics/Paragraph.h"
#include "topics/SourcePosition.h"

#include <optional>
#include <string>
#include <vector>

// One help topic: a stretch of the file between \page's that has a footnote
// or visible text.
struct Topic {
    std::vector<std::string> ids;             // context strings of its '#' footnotes, in order
    std::vector<SourcePosition> idMarks;      // where each of ids is defined: its '#'
    std::optional<std::string> title;         // the first '$' footnote
    std::vector<std::string> keywords;        // of all its 'K' footnotes, in order
    std::vector<SourcePosition> keywordMarks; // the mark of each 'K' footnote, in order
    std::optional<std::string> browse;        // the first '+' footnote
    // The topic's first footnote mark, else its first visible character.
    SourcePosition where;
    std::vector<Paragraph> paragraphs; // the text as shown; footnote marks and hidden text left out
    std::vector<Hotspot> hotspots;     // in file order; TextRun::hotspot points here
};

// Takes the topics of a file one at a time, as they end, in file order. The
// hotspots of a topic come one by one before it, so that a list topic of
// thousands of links need not hold them all; the topic comes without them.
class TopicSink {
public:
    virtual void takeHotspot(const Hotspot &hotspot) = 0;
    virtual void takeTopic(const Topic &topic) = 0;

protected:
    ~TopicSink() = default;
};
