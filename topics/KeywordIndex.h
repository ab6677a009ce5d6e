#pragma once

#include "topics/TopicDocument.h"

#include <string>
#include <vector>

// One keyword of the index with the topics (indexes into topics) that name it.
struct KeywordEntry {
    std::string keyword;
    std::vector<int> topics;
};

// Every keyword once (letter case ignored, first spelling kept), sorted by
// its bytes with ASCII letters folded; topics in file order, each once.
std::vector<KeywordEntry> keywordIndex(const TopicDocument &document);
