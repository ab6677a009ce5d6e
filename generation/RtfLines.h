#pragma once

#include <string_view>

// The lines the page writers add themselves between and after the pages.

// Ends one help topic and begins the next.
inline constexpr std::string_view PageSeparatorLine =
    R"(\par }\pard \li144\sa120\keepn\nowidctlpar\widctlpar\adjustright {\page })";

// After the last page, when it is a property or method page.
inline constexpr std::string_view PageClosingLine =
    R"(\par }\pard \li144\sa120\keepn\nowidctlpar\widctlpar\adjustright {\f1)";

// After the last page, when it is an event page (the blank stands after the
// group, not before it).
inline constexpr std::string_view EventPageClosingLine =
    R"(\par }\pard \li144\sa120\keepn\nowidctlpar\widctlpar\adjustright{\f1 )";

// After the event list, when no page at all was written: the event form
// without the "\par }" that would close a page's group, since no page left
// one open and the closing lines must close the document and nothing more.
inline constexpr std::string_view NoPageClosingLine =
    R"(\pard \li144\sa120\keepn\nowidctlpar\widctlpar\adjustright{\f1 )";

// Closes the groups still open, the document's outermost last.
inline constexpr std::string_view DocumentClosingLine = R"(\par }})";
