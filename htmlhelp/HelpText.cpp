/*
 * Converts the UTF-8 of a topic document into the two encodings the HTML Help files need:
 * Windows-1252 bytes for the project file, and escaped ASCII for the sitemaps. Both converters
 * walk the input with nextCharacter. It decodes one well-formed sequence at a time, or steps past
 * a single byte of a malformed one, so decoding picks up again at the next byte.
 */
#include "htmlhelp/HelpText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// The characters of bytes 0x80 to 0x9F in Windows-1252; 0 where it has none.
constexpr std::array<char32_t, 32> windows1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Reads one character at `at`, moving past it; nothing for a byte that
// starts no well-formed UTF-8 sequence, which is then passed over alone.
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t &at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t least = 0;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong two-byte forms,
    // and bytes from 0xF5 up would give values past 0x10FFFF; for these, length stays 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    }
    // A sequence cut short by the end of the text fails here, before any byte past the end is
    // read.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return std::nullopt;
    }
    for (int i = 1; i < length; ++i) {
        const std::uint8_t next = byte(at + static_cast<std::size_t>(i));
        // Each continuation byte must have the form 10xxxxxx, and its low six bits are shifted in:
        // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        if ((next & 0xC0) != 0x80) {
            ++at;
            return std::nullopt;
        }
        c = c << 6 | (next & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past the Unicode range
    // and UTF-16 surrogates.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return std::nullopt;
    }
    at += static_cast<std::size_t>(length);
    return c;
}

char windows1252Byte(char32_t c)
{
    if (c < 0x20 || c == 0x7F)
        return ' ';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Other characters are found by a linear search, and a hit at index i gives byte 0x80 + i; the
    // zero entries never match, since 0 became a blank above.
    for (std::size_t i = 0; i < windows1252High.size(); ++i)
        if (windows1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

void appendReference(std::string &out, char32_t c)
{
    out += "&#";
    out += std::to_string(static_cast<std::uint32_t>(c));
    out += ';';
}

} // namespace

std::string windows1252Text(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> c = nextCharacter(utf8, at);
        // A malformed byte gives '?', and at has already moved past it.
        out += c ? windows1252Byte(*c) : '?';
    }
    return out;
}

void appendAsciiHtml(std::string &out, std::string_view utf8)
{
    // Most text is plain ASCII: it is appended a stretch at a time.
    const auto plain = [](char c) {
        // Exactly the printable ASCII bytes that need no escape; any byte of 0x80 or above ends
        // the run and goes to the decoder.
        return c >= 0x20 && c < 0x7F && c != '&' && c != '<' && c != '>' && c != '"';
    };
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t end = at;
        while (end < utf8.size() && plain(utf8[end]))
            ++end;
        out.append(utf8, at, end - at);
        at = end;
        if (at == utf8.size())
            break;
        const std::optional<char32_t> c = nextCharacter(utf8, at);
        if (!c) {
            // Only one byte was consumed, so the next byte is tried afresh.
            appendReference(out, 0xFFFD);
            continue;
        }
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Controls and non-ASCII characters are written in decimal, e.g. U+00E9 as &#233;.
            appendReference(out, *c);
        }
    }
}

std::string asciiHtmlText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    appendAsciiHtml(out, utf8);
    return out;
}
