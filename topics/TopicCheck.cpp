#include "topics/TopicCheck.h"

#include "topics/TopicLookup.h"

#include <algorithm>
#include <unordered_map>

namespace {

using Kind = TopicProblem::Kind;

bool isNotRtf(const TopicProblem &problem)
{
    return problem.kind == Kind::NotRtf;
}

std::string undefinedJumpMessage(const Hotspot &hotspot, const Topic &topic)
{
    const std::string topicLabel = topic.ids.empty() ? topic.title.value_or("") : topic.ids.front();
    return std::string(hotspot.kind == Hotspot::Kind::Popup ? "popup" : "jump") +
           " to undefined context string '" + hotspot.target + "' ('" + hotspot.text +
           "' in topic '" + topicLabel + "')";
}

void checkTopic(const Topic &topic, int index, ContextStringMap<int> &firstLines,
                std::vector<TopicProblem> &problems)
{
    for (const Footnote &footnote : topic.footnotes) {
        if (footnote.mark == "#" && !footnote.text.empty()) {
            const auto [it, isNew] = firstLines.emplace(footnote.text, footnote.where.line);
            if (!isNew)
                problems.push_back({Kind::DuplicateContext, footnote.where,
                                    "context string '" + footnote.text +
                                        "' defined twice (first on line " +
                                        std::to_string(it->second) + ")",
                                    index});
        }
        if (footnote.mark == "K" && topic.ids.empty())
            problems.push_back(makeProblem(Kind::KeywordsWithoutContext, footnote.where, index));
    }
    if (topic.ids.empty())
        problems.push_back(makeProblem(Kind::NoContext, topic.where, index));
    if (!topic.title)
        problems.push_back(makeProblem(Kind::NoTitle, topic.where, index));
    for (const Hotspot &hotspot : topic.hotspots)
        if (hotspot.defined == false)
            problems.push_back(
                {Kind::UndefinedJump, hotspot.where, undefinedJumpMessage(hotspot, topic), index});
}

} // namespace

std::vector<TopicProblem> checkTopics(const TopicDocument &document)
{
    std::vector<TopicProblem> problems = document.readProblems;
    if (std::any_of(problems.begin(), problems.end(), isNotRtf)) {
        std::erase_if(problems, [](const TopicProblem &p) { return !isNotRtf(p); });
        return problems;
    }
    ContextStringMap<int> firstLines;
    for (std::size_t t = 0; t < document.topics.size(); ++t)
        checkTopic(document.topics[t], static_cast<int>(t), firstLines, problems);
    if (document.topics.empty())
        problems.push_back(makeProblem(Kind::NoTopics, {1, 1}));
    std::stable_sort(problems.begin(), problems.end(),
                     [](const TopicProblem &a, const TopicProblem &b) {
                         if (a.where.line != b.where.line)
                             return a.where.line < b.where.line;
                         if (a.where.column != b.where.column)
                             return a.where.column < b.where.column;
                         return a.kind < b.kind;
                     });
    return problems;
}

std::string warningLines(const std::string &file, const std::vector<TopicProblem> &problems)
{
    std::string lines;
    for (const TopicProblem &problem : problems)
        lines += file + ':' + std::to_string(problem.where.line) + ':' +
                 std::to_string(problem.where.column) + ": warning: " + problem.message + '\n';
    return lines;
}
