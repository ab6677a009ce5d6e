#pragma once

#include <regex>
#include <string>
#include <vector>

// The href targets of a page, in order.
inline std::vector<std::string> linksOf(const std::string &html)
{
    static const std::regex href("href=\"([^\"]*)\"");
    std::vector<std::string> links;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), href);
         it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1]);
    return links;
}
