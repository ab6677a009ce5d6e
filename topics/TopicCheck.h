#pragma once

#include "topics/TopicDocument.h"
#include "topics/TopicLookup.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// The check of a file's topics, handed over one at a time in file order, so
// that a large file need not be kept whole: what it keeps is the context
// strings and the jumps to ones not defined yet.
class TopicChecker {
public:
    void addTopic(const Topic &topic);
    // Every problem, the file's reading problems included, sorted by line and
    // column, and at one place by kind. Ends the check.
    std::vector<TopicProblem> finish(const std::vector<TopicProblem> &readProblems);

private:
    // A jump whose target no topic before it defined, and its problem.
    struct Undecided {
        std::size_t problem;
        std::string target;
    };

    int m_topics = 0;
    // The first line of each context string, which also tells that it is defined.
    std::unordered_map<std::string, int, ContextStringHash, ContextStringEqual> m_firstLines;
    std::vector<TopicProblem> m_problems; // in the order they are found
    std::vector<Undecided> m_undecided;
};

// Every problem of the document, its reading problems included, sorted by
// line and column, and at one place by kind.
std::vector<TopicProblem> checkTopics(const TopicDocument &document);

// "FILE:LINE:COLUMN: warning: MESSAGE\n" for each problem, FILE as given.
std::string warningLines(const std::string &file, const std::vector<TopicProblem> &problems);

// The one-line JSON document of `check --json`, ended by a line feed.
std::string checkJson(const TopicDocument &document, const std::vector<TopicProblem> &problems);
