#pragma once

#include "topics/Topic.h"

#include <string>
#include <string_view>

// The text that names a topic wherever a list or a link shows it (the HTML
// export's pages and index, the HTML Help contents and index): its title,
// else its first context string, else its page's name without ".html"; cut
// as texts shown to the user are cut. Every such place asks here, so that
// they all show the same text.
std::string displayTitle(const Topic &topic, std::string_view page);
