#include "topics/TopicCheck.h"

#include "topics/TopicLookup.h"

#include <algorithm>

namespace {

using Kind = TopicProblem::Kind;

bool isNotRtf(const TopicProblem &problem)
{
    return problem.kind == Kind::NotRtf;
}

// Built for every jump to a context string not defined yet, which in a file
// whose lists come first is most of them: appended in place.
std::string undefinedJumpMessage(const Hotspot &hotspot, const Topic &topic)
{
    const std::string_view topicLabel = !topic.ids.empty() ? std::string_view(topic.ids.front())
                                        : topic.title      ? std::string_view(*topic.title)
                                                           : std::string_view();
    std::string message(hotspot.kind == Hotspot::Kind::Popup ? "popup" : "jump");
    message.reserve(64 + hotspot.target.size() + hotspot.text.size() + topicLabel.size());
    message += " to undefined context string '";
    message += hotspot.target;
    message += "' ('";
    message += hotspot.text;
    message += "' in topic '";
    message += topicLabel;
    message += "')";
    return message;
}

} // namespace

void TopicChecker::addTopic(const Topic &topic)
{
    const int index = m_topics++;
    for (const Footnote &footnote : topic.footnotes) {
        if (footnote.mark == "#" && !footnote.text.empty()) {
            const auto [it, isNew] = m_firstLines.emplace(footnote.text, footnote.where.line);
            if (!isNew)
                m_problems.push_back({Kind::DuplicateContext, footnote.where,
                                      "context string '" + footnote.text +
                                          "' defined twice (first on line " +
                                          std::to_string(it->second) + ")",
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
    for (const Hotspot &hotspot : topic.hotspots) {
        if (hotspot.macro || hotspot.file || m_firstLines.contains(hotspot.target))
            continue;
        m_undecided.push_back({m_problems.size(), hotspot.target});
        m_problems.push_back(
            {Kind::UndefinedJump, hotspot.where, undefinedJumpMessage(hotspot, topic), index});
    }
}

std::vector<TopicProblem> TopicChecker::finish(const std::vector<TopicProblem> &readProblems)
{
    std::vector<TopicProblem> problems = readProblems;
    if (std::any_of(problems.begin(), problems.end(), isNotRtf)) {
        std::erase_if(problems, [](const TopicProblem &p) { return !isNotRtf(p); });
        return problems;
    }
    std::vector<bool> defined(m_problems.size(), false);
    for (const Undecided &jump : m_undecided)
        defined[jump.problem] = m_firstLines.contains(jump.target);
    problems.reserve(problems.size() + m_problems.size() + 1);
    for (std::size_t i = 0; i < m_problems.size(); ++i)
        if (!defined[i])
            problems.push_back(std::move(m_problems[i]));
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
