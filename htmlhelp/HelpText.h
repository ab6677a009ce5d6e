#pragma once

#include <string>
#include <string_view>

// The texts of the HTML Help files, made from the UTF-8 of a topic document.

// For the project file, which is no HTML and is read in the Windows-1252 code
// page: each character as its byte there, one it lacks (or a byte that is no
// UTF-8) as '?', and a control character as a blank, since a line break
// would end the project's line.
std::string windows1252Text(std::string_view utf8);

// For a sitemap (contents, index): HTML-escaped and in ASCII, every other
// character as a numeric character reference ("&#233;"), which every viewer
// decodes whatever code page it assumes; a byte that is no UTF-8 as &#65533;.
std::string asciiHtmlText(std::string_view utf8);

// The same, appended to out.
void appendAsciiHtml(std::string &out, std::string_view utf8);
