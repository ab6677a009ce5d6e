#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 form of a code point; surrogates and values past
// U+10FFFF become U+FFFD.
void appendUtf8(std::string &out, char32_t codePoint);

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The length of the UTF-8 sequence that starts with this byte; 1 for a byte
// that starts none, so that bad text still advances.
inline std::size_t utf8Length(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Texts shown to the user in messages, titles and link texts are cut at this
// many bytes: a hostile file must not multiply its size through them.
inline constexpr std::size_t shownTextLimit = 255;

// The text, or, when longer than shownTextLimit bytes, its first bytes up to
// that limit, not splitting a character, followed by "…".
std::string shortenedText(std::string_view text);
