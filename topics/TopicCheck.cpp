/*
 * Checks topics handed over one at a time in file order, by checkTopics from a whole document or
 * as a TopicBuilder's sink. Each context string is recorded with its first line; duplicates and
 * topics without context string or title become problems in the order found, while jumps to
 * targets not yet defined wait in m_pending, stamped with that order. finish keeps only the jumps
 * still undefined, puts them back at their place among the problems, adds the reading problems and
 * sorts everything by place.
 */
#include "topics/TopicCheck.h"

#include <algorithm>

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

void TopicChecker::takeHotspot(const Hotspot &hotspot)
{
    // A target defined by now stays defined; the others wait for the end of
    // the file, in their place among the problems.
    if (hotspot.macro || hotspot.file || m_firstLines.contains(hotspot.target))
        return;
    // The topic index is the one the next topic will get, as m_topics counts those already taken;
    // target and text are kept in m_pendingText, as the hotspot's strings need not outlive this
    // call.
    m_pending.push_back({m_problems.size(),
                         hotspot.where,
                         m_topics,
                         hotspot.kind,
                         m_pendingText.keep(hotspot.target),
                         m_pendingText.keep(hotspot.text),
                         {}});
}

void TopicChecker::takeTopic(const Topic &topic)
{
    // Hotspots handed over before the topic and those it still holds all belong to it, so each
    // pending jump from m_labelled on gets its name.
    for (const Hotspot &hotspot : topic.hotspots)
        takeHotspot(hotspot);
    // The topic's name, kept once, for its jumps that wait.
    if (m_labelled < m_pending.size()) {
        const std::string_view label = m_pendingText.keep(topicLabel(topic));
        for (; m_labelled < m_pending.size(); ++m_labelled)
            m_pending[m_labelled].topicLabel = label;
    }
    const int index = m_topics++;
    for (std::size_t i = 0; i < topic.ids.size(); ++i) {
        const std::string &id = topic.ids[i];
        const SourcePosition where = topic.idMarks[i];
        // A value back from insert means the string was defined before, on that line.
        if (const auto firstLine = m_firstLines.insert(id, where.line))
            m_problems.push_back({Kind::DuplicateContext, where,
                                  "context string '" + quotedText(id) +
                                      "' defined twice (first on line " +
                                      std::to_string(*firstLine) + ")",
                                  index});
    }
    if (topic.ids.empty()) {
        // Without a context string each keyword footnote is a problem of its own, besides the
        // topic's.
        for (const SourcePosition &where : topic.keywordMarks)
            m_problems.push_back(makeProblem(Kind::KeywordsWithoutContext, where, index));
        m_problems.push_back(makeProblem(Kind::NoContext, topic.where, index));
    }
    if (!topic.title)
        m_problems.push_back(makeProblem(Kind::NoTitle, topic.where, index));
}

std::string TopicChecker::undefinedJumpMessage(const PendingJump &jump) const
{
    std::string message(jump.kind == Hotspot::Kind::Popup ? "popup" : "jump");
    message += " to undefined context string '";
    message += quotedText(jump.target);
    message += "' ('";
    message += quotedText(jump.text);
    message += "' in topic '";
    message += quotedText(jump.topicLabel);
    message += "')";
    return message;
}

std::vector<TopicProblem> TopicChecker::finish(const std::vector<TopicProblem> &readProblems)
{
    std::vector<TopicProblem> problems = readProblems;
    // A file that is not RTF reports only that: other reading problems and all the check found are
    // dropped.
    if (std::any_of(problems.begin(), problems.end(), isNotRtf)) {
        std::erase_if(problems, [](const TopicProblem &p) { return !isNotRtf(p); });
        return problems;
    }
    problems.reserve(problems.size() + m_problems.size() + m_pending.size() + 1);
    // The jumps still undefined go back among the problems where they were found.
    auto pending = m_pending.begin();
    // One step past the last problem places jumps found after it; jumps stamped i go just before
    // problem i, so a jump found before any problem comes first.
    for (std::size_t i = 0; i <= m_problems.size(); ++i) {
        for (; pending != m_pending.end() && pending->order == i; ++pending)
            if (!m_firstLines.contains(pending->target))
                problems.push_back({Kind::UndefinedJump, pending->where,
                                    undefinedJumpMessage(*pending), pending->topic});
        if (i < m_problems.size())
            problems.push_back(std::move(m_problems[i]));
    }
    if (m_topics == 0)
        problems.push_back(makeProblem(Kind::NoTopics, {1, 1}));
    // Stable, so problems equal in line, column and kind keep the merged order.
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
    // Topics of a whole document hold their hotspots, so takeTopic takes them itself.
    for (const Topic &topic : document.topics)
        checker.takeTopic(topic);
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
