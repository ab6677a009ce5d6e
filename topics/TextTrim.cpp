#include "topics/TextTrim.h"

// Plain loops: the searches of the standard library look up each character
// in the set with a call of their own, and every footnote and hotspot of a
// file is trimmed.
std::size_t firstNonBlank(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!isBlankCharacter(text[i]))
            return i;
    return std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text)
{
    const std::size_t first = firstNonBlank(text);
    if (first == std::string_view::npos)
        return {};
    std::size_t end = text.size();
    while (isBlankCharacter(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

void appendKeywords(std::vector<std::string> &keywords, std::string_view text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view keyword = trimBlanks(text.substr(start, end - start));
        if (!keyword.empty())
            keywords.emplace_back(keyword);
        start = end + 1;
    }
}
