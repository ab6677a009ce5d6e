#pragma once

#include <string>

// The help project held by the main window. In the desktop tool HelpFile
// lives in the main window's help-file property; this record carries it for
// the logic (writer, reader, command-line tool).
struct HelpProject {
    std::string HelpFile;
    std::string HelpTitle;
    std::string RtfFile;
    std::string CopyrightDisplay;
    std::string CopyrightPrint;
    std::string MainWindowTitle;
    std::string MainWindowComment;
    std::string PropertyWindowTitle;
    std::string PropertyWindowComment;
    std::string ProjectFile;
};
