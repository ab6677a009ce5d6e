#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// How far ReplaceAll follows the repetition before it takes it as endless:
// the number of replacements, and the length the text would reach.
struct ReplaceAllBounds {
    std::size_t replacements = 10'000'000;
    std::size_t length = std::size_t(256) << 20;
};

// The text with every occurrence of placeholder replaced by value, exactly as
// repeatedly replacing the first occurrence, searched from the beginning of
// the text, gives it; occurrences that a replacement forms with the text
// around it are replaced as well. Where that repetition would never end (a
// value that holds its own placeholder, or one that forms it again and again
// with its surroundings), or would go beyond the bounds, the search resumes
// after the inserted value instead, so the work and the result stay bounded.
// Whatever the repetition gives within the bounds is given exactly. An empty
// placeholder leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view placeholder, std::string_view value,
                       const ReplaceAllBounds &bounds = {});

// ReplaceAll on the text in place; a text without the placeholder is left
// alone without a copy, which is the common case of a template line.
void replaceAllIn(std::string &text, std::string_view placeholder, std::string_view value);

// One placeholder and the value that stands for it.
struct Substitution {
    std::string_view placeholder;
    std::string_view value;
};

// replaceAllIn with each substitution in turn, in order, each working on the
// text the ones before it left; the placeholders absent from the text are
// passed over without a search of their own.
void replaceEachIn(std::string &text, std::span<const Substitution> substitutions);
