#pragma once

#include "topics/TopicDocument.h"

#include <string>
#include <vector>

// The page name of each topic, in file order: "t-<first context string,
// lower-cased, bytes outside a-z 0-9 . _ - as '_'>.html", a taken name with
// "-2", "-3", ...; "topic-<n>.html" for a topic without context string. A
// name is at most 255 bytes: a longer one is cut, and its base then ends with
// "-" and the eight hexadecimal digits of the FNV-1a hash of the context
// string, before any "-2".
std::vector<std::string> topicPageNames(const TopicDocument &document);

// Writes index.html, style.css and one page per topic into folder, creating
// it if missing; files of those names are replaced (a link or pipe of such a
// name too, never followed), nothing else is touched. Returns the names
// written. An I/O failure throws InOutError.
std::vector<std::string> exportHtml(const TopicDocument &document, const std::string &folder);
