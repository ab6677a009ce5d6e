/*
 * Encodes code points as UTF-8 and cuts texts for display at a byte limit, never leaving half a
 * multi-byte character at the cut.
 */
#include "topics/Utf8.h"

void appendUtf8(std::string &out, char32_t c)
{
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = replacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Only U+10000 to U+10FFFF reach this branch, so c >> 18 is at most 4 and the lead byte
        // lies from 0xF0 to 0xF4.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string shortenedText(std::string_view text)
{
    if (text.size() <= shownTextLimit)
        return std::string(text);
    // text[shownTextLimit] is the first byte dropped; when it continues a character, the cut moves
    // back to that character's lead byte, so the kept part ends on a whole character.
    std::size_t end = shownTextLimit;
    // Back to the start of the character the limit falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    std::string shortened(text.substr(0, end));
    shortened += "\xE2\x80\xA6";
    return shortened;
}
