#include "topics/TopicCheck.h"

#include <algorithm>
#include <optional>

namespace {

using Kind = TopicProblem::Kind;

bool isNotRtf(const TopicProblem &problem)
{
    return problem.kind == Kind::NotRtf;
}

// The name a warning gives a topic: its first context string, else its title.
std::string_view topicLabel(const Topic &topic)
{
    if (!topic.ids.empty())
        return topic.ids.front();
    return topic.title ? std::string_view(*topic.title) : std::string_view();
}

} // namespace

void TopicChecker::addTopic(const Topic &topic)
{
    const int index = m_topics++;
    for (const Footnote &footnote : topic.footnotes) {
        if (footnote.mark == "#" && !footnote.text.empty()) {
            if (const auto firstLine = m_firstLines.insert(footnote.text, footnote.where.line))
                m_problems.push_back({Kind::DuplicateContext, footnote.where,
                                      "context string '" + footnote.text +
                                          "' defined twice (first on line " +
                                          std::to_string(*firstLine) + ")",
                                      index});
        }
        if (footnote.mark == "K" && topic.ids.empty())
            m_problems.push_back(makeProblem(Kind::KeywordsWithoutContext, footnote.where, index));
    }
    if (topic.ids.empty())
        m_problems.push_back(makeProblem(Kind::NoContext, topic.where, index));
    if (!topic.title)
        m_problems.push_back(makeProblem(Kind::NoTitle, topic.where, index));
    // A target defined by now stays defined; the others wait for the end of
    // the file, in their place among the problems.
    std::optional<PendingText> label; // kept once, for the topic's first such jump
    for (const Hotspot &hotspot : topic.hotspots) {
        if (hotspot.macro || hotspot.file || m_firstLines.contains(hotspot.target))
            continue;
        if (!label)
            label = keepPending(topicLabel(topic));
        m_pending.push_back({m_problems.size(), hotspot.where, index, hotspot.kind,
                             keepPending(hotspot.target), keepPending(hotspot.text), *label});
    }
}

TopicChecker::PendingText TopicChecker::keepPending(std::string_view text)
{
    const PendingText kept{m_pendingText.size(), text.size()};
    m_pendingText += text;
    return kept;
}

std::string_view TopicChecker::pendingText(PendingText text) const
{
    return std::string_view(m_pendingText).substr(text.start, text.size);
}

std::string TopicChecker::undefinedJumpMessage(const PendingJump &jump) const
{
    std::string message(jump.kind == Hotspot::Kind::Popup ? "popup" : "jump");
    message += " to undefined context string '";
    message += pendingText(jump.target);
    message += "' ('";
    message += pendingText(jump.text);
    message += "' in topic '";
    message += pendingText(jump.topicLabel);
    message += "')";
    return message;
}

std::vector<TopicProblem> TopicChecker::finish(const std::vector<TopicProblem> &readProblems)
{
    std::vector<TopicProblem> problems = readProblems;
    if (std::any_of(problems.begin(), problems.end(), isNotRtf)) {
        std::erase_if(problems, [](const TopicProblem &p) { return !isNotRtf(p); });
        return problems;
    }
    problems.reserve(problems.size() + m_problems.size() + m_pending.size() + 1);
    // The jumps still undefined go back among the problems where they were found.
    auto pending = m_pending.begin();
    for (std::size_t i = 0; i <= m_problems.size(); ++i) {
        for (; pending != m_pending.end() && pending->order == i; ++pending)
            if (!m_firstLines.contains(pendingText(pending->target)))
                problems.push_back({Kind::UndefinedJump, pending->where,
                                    undefinedJumpMessage(*pending), pending->topic});
        if (i < m_problems.size())
            problems.push_back(std::move(m_problems[i]));
    }
    if (m_topics == 0)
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

std::vector<TopicProblem> checkTopics(const TopicDocument &document)
{
    TopicChecker checker;
    for (const Topic &topic : document.topics)
        checker.addTopic(topic);
    return checker.finish(document.readProblems);
}

std::string warningLines(const std::string &file, const std::vector<TopicProblem> &problems)
{
    std::string lines;
    for (const TopicProblem &problem : problems)
        lines += file + ':' + std::to_string(problem.where.line) + ':' +
                 std::to_string(problem.where.column) + ": warning: " + problem.message + '\n';
    return lines;
}
