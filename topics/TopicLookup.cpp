#include "topics/TopicLookup.h"

#include <cstdint>

namespace {

char foldLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string foldContextString(std::string_view text)
{
    std::string folded(text);
    for (char &c : folded)
        c = foldLetter(c);
    return folded;
}

bool sameContextString(std::string_view a, std::string_view b)
{
    return ContextStringEqual()(a, b);
}

std::size_t ContextStringHash::operator()(std::string_view text) const
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(foldLetter(c))) * 1099511628211u;
    return static_cast<std::size_t>(hash);
}

bool ContextStringEqual::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldLetter(a[i]) != foldLetter(b[i]))
            return false;
    return true;
}

int findTopic(const TopicDocument &document, std::string_view contextString)
{
    for (std::size_t t = 0; t < document.topics.size(); ++t)
        for (const std::string &id : document.topics[t].ids)
            if (sameContextString(id, contextString))
                return static_cast<int>(t);
    return -1;
}

std::string topicName(const Topic &topic)
{
    if (topic.title)
        return *topic.title;
    return topic.ids.empty() ? std::string() : topic.ids.front();
}

const TopicDocument::Font *findFont(const TopicDocument &document, int number)
{
    for (const TopicDocument::Font &font : document.fonts)
        if (font.number == number)
            return &font;
    return nullptr;
}
