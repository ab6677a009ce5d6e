#pragma once

#include "topics/TopicDocument.h"

#include <string>

// What the desktop tool's HTML Help command came to.
struct HtmlHelpOutcome {
    bool made = false;        // written, compiled and every check passed
    std::string compiledFile; // the .chm, with its folder
    // The checker's lines, then what the compiler wrote; for the user to read.
    std::string report;
};

// The folder the desktop tool writes the project of a topic file into:
// "<base>-htmlhelp" beside the topic file.
std::string htmlHelpFolderFor(const std::string &rtfFile);

// Writes the HTML Help project of the topic file (read as document) into
// folder, compiles it with the compiler that the setting names (else
// chmcmd from PATH) and checks the result. An I/O failure while writing
// throws InOutError.
HtmlHelpOutcome makeHtmlHelp(const TopicDocument &document, const std::string &rtfFile,
                             const std::string &folder, const std::string &compilerSetting);
