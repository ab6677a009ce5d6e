#pragma once

#include <string>
#include <string_view>
#include <vector>

// Blanks, tabs and line breaks: visible, but not visible text.
inline constexpr std::string_view blankCharacters = " \t\n";

std::string_view trimBlanks(std::string_view text);

// Splits a keyword footnote's text at ';', drops the blanks around each
// keyword and the empty ones.
void appendKeywords(std::vector<std::string> &keywords, std::string_view text);
