/*
 * Byte-wise text helpers on ASCII rules: casing maps only A to Z and a to z, the two trims and the
 * blank check share one test of codes up to 32, and escapeControls rewrites control bytes as hex.
 */
#include "platform/AsciiText.h"

namespace ascii {

namespace {
bool isControlOrBlank(char c)
{
    // The cast to unsigned keeps bytes from 128 up as text rather than as negative codes below 32.
    return static_cast<unsigned char>(c) <= 32;
}
bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

char lowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Moves begin forward, then end back but never past begin, so empty or all-dropped text gives an
// empty string; trimControl turns "\t ab \r\n" into "ab".
template <typename Pred> std::string trimWith(std::string_view text, Pred drop)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && drop(text[begin]))
        ++begin;
    while (end > begin && drop(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}
} // namespace

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = upperChar(c);
    return result;
}

std::string lower(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = lowerChar(c);
    return result;
}

std::string trimControl(std::string_view text)
{
    return trimWith(text, isControlOrBlank);
}

std::string trimBlanks(std::string_view text)
{
    return trimWith(text, isBlankOrTab);
}

bool isBlank(std::string_view text)
{
    for (char c : text)
        if (!isControlOrBlank(c))
            return false;
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Folding keeps one byte per byte, so texts of different lengths never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i]))
            return false;
    return true;
}

} // namespace ascii

std::string ascii::escapeControls(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged; only 0x00 to 0x1F and 0x7F are escaped.
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
            continue;
        }
        out += "\\x";
        // High nibble, then low: byte 10 becomes \x0A.
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    }
    return out;
}
