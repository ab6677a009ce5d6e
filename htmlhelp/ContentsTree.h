#pragma once

#include "topics/TopicDocument.h"

#include <cstddef>
#include <vector>

// One line of the table of contents: a topic (its index in the document) at
// a depth below the top level (0).
struct ContentsEntry {
    std::size_t topic = 0;
    int depth = 0;

    friend bool operator==(const ContentsEntry &, const ContentsEntry &) = default;
};

// The table of contents of a topic file, in the order shown, each topic
// once. The first topic is the root. A breadth-first walk from it follows
// the jumps and popups of each topic in the order of its hotspots; the
// topics a hotspot reaches first become that topic's children, in that
// order. Macros, jumps into other help files and undefined context strings
// lead nowhere. The topics the walk never reaches follow at the top level in
// file order.
std::vector<ContentsEntry> contentsEntries(const TopicDocument &document);
