#pragma once

#include <string>
#include <string_view>
#include <vector>

// Blanks, tabs and line breaks: visible, but not visible text.
inline bool isBlankCharacter(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The index of the first character that is not blank, or npos.
std::size_t firstNonBlank(std::string_view text);

std::string_view trimBlanks(std::string_view text);

// Splits a keyword footnote's text at ';', drops the blanks around each
// keyword and the empty ones.
void appendKeywords(std::vector<std::string> &keywords, std::string_view text);
