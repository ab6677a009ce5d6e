#pragma once

#include "topics/ContextStringLines.h"
#include "topics/TextBlocks.h"
#include "topics/TopicDocument.h"

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The check of a file's topics, handed over one at a time in file order, so
// that a large file need not be kept whole: what it keeps is the context
// strings and the jumps to ones not defined yet.
class TopicChecker final : public TopicSink {
public:
    // A hotspot of the topic that comes next.
    void takeHotspot(const Hotspot &hotspot) override;
    // A topic, with the hotspots it still holds.
    void takeTopic(const Topic &topic) override;
    // Every problem, the file's reading problems included, sorted by line and
    // column, and at one place by kind. Ends the check.
    std::vector<TopicProblem> finish(const std::vector<TopicProblem> &readProblems);
    // Whether a topic handed over defines the context string.
    bool defines(std::string_view contextString) const
    {
        return m_firstLines.contains(contextString);
    }

private:
    // A jump whose target was not defined when it came. Most of them are
    // defined further on, in a file whose lists come first: what its
    // warning needs is kept in m_pendingText, and the warning is only
    // written when the end of the file shows that it is due.
    struct PendingJump {
        std::size_t order; // how many problems were found before it
        SourcePosition where;
        int topic;
        Hotspot::Kind kind;
        std::string_view target;
        std::string_view text;
        std::string_view topicLabel; // known at the end of the topic
    };

    std::string undefinedJumpMessage(const PendingJump &jump) const;

    int m_topics = 0;
    // The first line of each context string, which also tells that it is defined.
    ContextStringLines m_firstLines;
    std::vector<TopicProblem> m_problems; // in the order they are found
    // In the order they are found. A list topic brings thousands of them: in
    // blocks, they are not copied as they grow, nor do they take fresh memory
    // for each doubling.
    std::deque<PendingJump> m_pending;
    std::size_t m_labelled = 0; // the pending jumps that know their topic's name
    TextBlocks m_pendingText;
};

// Every problem of the document, its reading problems included, sorted by
// line and column, and at one place by kind.
std::vector<TopicProblem> checkTopics(const TopicDocument &document);

// "FILE:LINE:COLUMN: warning: MESSAGE\n" for each problem, FILE as given.
std::string warningLines(const std::string &file, const std::vector<TopicProblem> &problems);

// The one-line JSON document of `check --json`, ended by a line feed.
std::string checkJson(const TopicDocument &document, const std::vector<TopicProblem> &problems);

// The same document for a topic file's bytes, written as the topics are
// read: a first reading checks them and collects the context strings, a
// second writes each topic, so that no more than one is kept at a time.
// Returns the problems.
std::vector<TopicProblem> writeCheckJson(std::string_view bytes, std::ostream &out);
