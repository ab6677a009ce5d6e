#pragma once

#include "topics/TopicDocument.h"

#include <string>
#include <string_view>

// Context strings match without regard to letter case (ASCII letters only).
std::string foldContextString(std::string_view text);
bool sameContextString(std::string_view a, std::string_view b);

// The index of the topic that defines the context string, or -1.
int findTopic(const TopicDocument &document, std::string_view contextString);

// The topic's name in lists: its title, else its first context string, else "".
std::string topicName(const Topic &topic);

// The font table's entry for a \f number, or nullptr.
const TopicDocument::Font *findFont(const TopicDocument &document, int number);
