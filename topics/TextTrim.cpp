#include "topics/TextTrim.h"

std::string_view trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blankCharacters);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(blankCharacters);
    return text.substr(first, last - first + 1);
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
