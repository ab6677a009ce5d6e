/*
 * Builds the contents outline of a topic document. A breadth-first walk from topic 0 over topic
 * links gives each reached topic one parent: the first topic found linking to it. A depth-first
 * pass then lists the tree with depths, and unreached topics follow at depth 0. For example, if 0
 * links to 1 and 2, and 1 links to 2, the result is (0,0), (1,1), (2,1).
 */
#include "htmlhelp/ContentsTree.h"

#include "topics/TopicLookup.h"

#include <deque>
#include <utility>

std::vector<ContentsEntry> contentsEntries(const TopicDocument &document)
{
    const std::size_t count = document.topics.size();
    std::vector<ContentsEntry> entries;
    if (count == 0)
        return entries;

    // As the export links: a context string leads to the first topic that defines it.
    ContextStringMap<std::size_t> topicOf;
    for (std::size_t t = 0; t < count; ++t)
        for (const std::string &id : document.topics[t].ids)
            topicOf.emplace(id, t);

    std::vector<std::vector<std::size_t>> children(count);
    std::vector<bool> reached(count, false);
    reached[0] = true;
    std::deque<std::size_t> waiting{0};
    while (!waiting.empty()) {
        const std::size_t t = waiting.front();
        waiting.pop_front();
        for (const Hotspot &hotspot : document.topics[t].hotspots) {
            // Macro and file hotspots do not lead to a topic of this document.
            if (hotspot.macro || hotspot.file)
                continue;
            const auto found = topicOf.find(hotspot.target);
            // Each topic is taken once, so the links form a tree; a link back to an earlier topic
            // adds nothing.
            if (found == topicOf.end() || reached[found->second])
                continue;
            reached[found->second] = true;
            children[t].push_back(found->second);
            waiting.push_back(found->second);
        }
    }

    // Depth first from the root, without recursion: a chain of pages may be
    // thousands of topics deep.
    entries.reserve(count);
    std::vector<std::pair<std::size_t, int>> stack{{0, 0}};
    while (!stack.empty()) {
        const auto [t, depth] = stack.back();
        stack.pop_back();
        entries.push_back({t, depth});
        // Children are pushed in reverse so they are popped, and listed, in link order.
        for (auto child = children[t].rbegin(); child != children[t].rend(); ++child)
            stack.emplace_back(*child, depth + 1);
    }
    // The loop starts at 1 because topic 0 is always reached.
    for (std::size_t t = 1; t < count; ++t)
        if (!reached[t])
            entries.push_back({t, 0});
    return entries;
}
