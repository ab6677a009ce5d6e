#pragma once

#include "topics/TopicDocument.h"

#include <optional>
#include <string>
#include <vector>

// The HTML Help project of a topic file: the HTML export's files plus the
// project file (.hhp), the table of contents (.hhc) and the index (.hhk).
struct HtmlHelpProject {
    std::string folder;       // where it lies, as given
    std::string base;         // the topic file's name without its extension
    std::string title;        // Windows-1252, as the project file holds it
    std::string defaultTopic; // the first topic's page, else index.html
    // Every file of the export, exactly as named on disk, in the order written.
    std::vector<std::string> files;

    std::string projectFile() const { return base + ".hhp"; }
    std::string contentsFile() const { return base + ".hhc"; }
    std::string indexFile() const { return base + ".hhk"; }
    std::string compiledFile() const { return base + ".chm"; }
    // A file of the project with the folder before it, as messages name it.
    std::string pathOf(const std::string &name) const;
};

// The window line's fields after the title and the three files: the
// navigation pane shown (tri-pane window with search tab, contents first,
// pane 240 pixels wide), the toolbar buttons and the first position.
inline constexpr const char *htmlHelpWindowFields =
    ",,,,,0x40520,240,0x304e,[40,40,840,640],,,,0,0,0,0";

// The texts of the three files; lines end with CR LF.
std::string projectFileText(const HtmlHelpProject &project);
std::string contentsFileText(const TopicDocument &document, const std::vector<std::string> &pages);
std::string indexFileText(const TopicDocument &document, const std::vector<std::string> &pages);

// The title of the help file: the given one, else the first topic's title,
// else the base name; in Windows-1252.
std::string htmlHelpTitle(const TopicDocument &document, const std::string &base,
                          const std::optional<std::string> &title);

// Writes the project for the topic file rtfFile, read as document, into
// folder (created if missing): the export first, the project file last.
// Nothing is run. An I/O failure throws InOutError.
HtmlHelpProject writeHtmlHelpProject(const TopicDocument &document, const std::string &rtfFile,
                                     const std::string &folder,
                                     const std::optional<std::string> &title);
