#pragma once

#include <initializer_list>
#include <string>

// Small topic files for the HTML Help tests: one topic a call, its hotspots
// given as (kind, hidden text) pairs.
struct Link {
    char kind; // 'j' jump, 'p' popup
    std::string hidden;
};

inline std::string topicRtf(const std::string &id, const std::string &title,
                            std::initializer_list<Link> hotspots,
                            std::initializer_list<std::string> keywords = {})
{
    std::string rtf;
    if (!id.empty())
        rtf += "#{\\footnote " + id + "}";
    if (!title.empty())
        rtf += "${\\footnote " + title + "}";
    for (const std::string &keyword : keywords)
        rtf += "K{\\footnote " + keyword + "}";
    rtf += " Text";
    for (const Link &h : hotspots)
        rtf +=
            std::string(h.kind == 'p' ? " {\\ul to}" : " {\\uldb to}") + "{\\v " + h.hidden + "}";
    return rtf + "\\page\n";
}

inline std::string topicFile(std::initializer_list<std::string> topics)
{
    std::string rtf = "{\\rtf1\\ansi\n";
    for (const std::string &topic : topics)
        rtf += topic;
    return rtf + "}";
}
