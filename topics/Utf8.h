#pragma once

#include <string>

// Appends the UTF-8 form of a code point; surrogates and values past
// U+10FFFF become U+FFFD.
void appendUtf8(std::string &out, char32_t codePoint);

inline constexpr char32_t replacementCharacter = 0xFFFD;
