/*
 * Groups the keywords of all topics under their folded spelling in a sorted map, keeps the first
 * spelling met, and returns the entries in the map's order.
 */
#include "topics/KeywordIndex.h"

#include "topics/TopicLookup.h"

#include <algorithm>
#include <map>

std::vector<KeywordEntry> keywordIndex(const TopicDocument &document)
{
    std::map<std::string, KeywordEntry> byFolded;
    for (std::size_t t = 0; t < document.topics.size(); ++t) {
        for (const std::string &keyword : document.topics[t].keywords) {
            KeywordEntry &entry = byFolded[foldContextString(keyword)];
            if (entry.keyword.empty())
                entry.keyword = keyword;
            const int topic = static_cast<int>(t);
            // Topics are visited in order, so checking only the last one drops repeats within a
            // topic: "Print" and "print" in topic 3 list it once.
            if (entry.topics.empty() || entry.topics.back() != topic)
                entry.topics.push_back(topic);
        }
    }
    std::vector<KeywordEntry> index;
    index.reserve(byFolded.size());
    for (auto &[folded, entry] : byFolded)
        index.push_back(std::move(entry));
    return index;
}
