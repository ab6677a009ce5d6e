#include "topics/TopicLookup.h"

std::string foldContextString(std::string_view text)
{
    std::string folded(text);
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

bool sameContextString(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && foldContextString(a) == foldContextString(b);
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
