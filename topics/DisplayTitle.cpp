/*
 * Names a topic with topicName, else with its page's name, shortened either way.
 */
#include "topics/DisplayTitle.h"

#include "topics/TopicLookup.h"
#include "topics/Utf8.h"

std::string displayTitle(const Topic &topic, std::string_view page)
{
    const std::string name = topicName(topic);
    if (!name.empty())
        return shortenedText(name);
    // "index.html" becomes "index"; any other suffix stays.
    if (page.ends_with(".html"))
        page.remove_suffix(5);
    return shortenedText(page);
}
