#pragma once

#include <string>
#include <string_view>

// The text with every occurrence of placeholder replaced by value, exactly as
// repeatedly replacing the first occurrence, searched from the beginning of
// the text, gives it; occurrences that a replacement forms with the text
// around it are replaced as well. Where that repetition would never end (a
// value that holds its own placeholder, or one that forms it again and again
// with its surroundings) or would multiply the text beyond all measure, the
// search resumes after the inserted value instead. An empty placeholder leaves
// the text unchanged. The work grows with the text and the inserted values.
std::string ReplaceAll(std::string_view text, std::string_view placeholder, std::string_view value);
