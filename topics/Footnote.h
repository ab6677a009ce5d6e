#pragma once

#include "topics/SourcePosition.h"

#include <string>

// A footnote of a topic: its mark ('#', '$', 'K', '+', ...) and its text,
// trimmed and without a leading copy of the mark.
struct Footnote {
    std::string mark;     // the mark character, UTF-8
    std::string text;     // UTF-8
    SourcePosition where; // the mark
};
