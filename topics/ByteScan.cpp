#include "topics/ByteScan.h"

#include <cstring>
#include <limits>

namespace {

constexpr std::size_t maxWordLetters = 32;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Parameter {
    bool present;
    int value;
    std::size_t end; // past the blank that belongs to the word
    bool tooLong;
    bool atEnd; // the digits ran to the end of the text
};

Parameter scanParameter(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    bool negative = false;
    if (end + 1 < text.size() && text[end] == '-' && isDigit(text[end + 1])) {
        negative = true;
        ++end;
    }
    // Leading zeros are allowed: the value is what must fit in 32 bits.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    const std::size_t digits = end;
    std::int64_t value = 0;
    for (; end < text.size() && isDigit(text[end]); ++end) {
        value = value * 10 + (text[end] - '0');
        if (value > limit)
            break;
    }
    if (value > limit || (value == limit && !negative))
        return {false, 0, end, true, false};
    // A '-' at the very end may still turn out to start a parameter.
    const bool atEnd = end == text.size() || (end + 1 == text.size() && text[end] == '-');
    const bool blank = end < text.size() && text[end] == ' ';
    return {end != digits, static_cast<int>(negative ? -value : value), end + (blank ? 1 : 0),
            false, atEnd};
}

struct Scan {
    ControlWord word;
    bool complete; // ended within the text: more text after it would not change it
};

Scan scanWord(std::string_view text)
{
    std::size_t letters = 0;
    while (letters < text.size() && isLetter(text[letters]))
        ++letters;
    if (letters > maxWordLetters)
        return {{nullptr, letters, false, 0, true}, true};
    const Parameter parameter = scanParameter(text, letters);
    ControlWord word{findControlWord(text.substr(0, letters)), parameter.end, parameter.present,
                     parameter.value, parameter.tooLong};
    return {word, parameter.tooLong || !parameter.atEnd};
}

} // namespace

ControlWord scanControlWord(std::string_view text)
{
    return scanWord(text).word;
}

void ShortWordCache::fill(Slot &slot, const char *at, std::uint64_t bytes)
{
    const Scan scan = scanWord(std::string_view(at, sizeof bytes));
    slot = {bytes, scan.complete, scan.word};
}
