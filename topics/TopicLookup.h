#pragma once

#include "topics/TopicDocument.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Context strings match without regard to letter case (ASCII letters only).
std::string foldContextString(std::string_view text);
bool sameContextString(std::string_view a, std::string_view b);

// Hashing and equality of context strings as they match, for tables keyed by
// views of the document's strings: a large file has thousands of them, and
// folding a copy of each for the key costs more than the rest of the lookup.
struct ContextStringHash {
    std::size_t operator()(std::string_view text) const;
};
struct ContextStringEqual {
    bool operator()(std::string_view a, std::string_view b) const;
};
using ContextStringSet =
    std::unordered_set<std::string_view, ContextStringHash, ContextStringEqual>;
template <typename Value>
using ContextStringMap =
    std::unordered_map<std::string_view, Value, ContextStringHash, ContextStringEqual>;

// The index of the topic that defines the context string, or -1.
int findTopic(const TopicDocument &document, std::string_view contextString);

// The topic's name in lists: its title, else its first context string, else "".
std::string topicName(const Topic &topic);

// The font table's entry for a \f number, or nullptr.
const TopicDocument::Font *findFont(const TopicDocument &document, int number);
