#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is 8-bit bytes in the system's code page. Casing touches the ASCII
// letters only, so bytes of any code page pass through unchanged.
namespace ascii {

inline char upperChar(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string upper(std::string_view text);
std::string lower(std::string_view text);

// Removes every leading and trailing character with a code of 32 or less.
std::string trimControl(std::string_view text);

// Removes leading and trailing blanks and tabs only.
std::string trimBlanks(std::string_view text);

bool isBlank(std::string_view text); // empty once trimControl has run

// A bounded text keeps its first n characters.
inline std::string cut(std::string_view text, std::size_t n)
{
    return std::string(text.substr(0, n));
}

bool equalsNoCase(std::string_view a, std::string_view b);

// Every character below 32 and DEL written as \xHH, so that text from a
// file can neither break a message line nor send the terminal a sequence.
std::string escapeControls(std::string_view text);

} // namespace ascii
