#pragma once

#include "project/HelpProject.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// One of the nine text fields of the help project, with what each reader of
// the list needs of it.
struct HelpProjectField {
    std::string HelpProject::*field;
    std::string_view name;        // as the command-line tool reads and prints it
    std::string_view blankLabel;  // in the question about blank fields
    std::string_view optionsEdit; // object name of its edit in the Options dialog
};

// In the order of the record, which is the order the command-line tool
// prints them in. ProjectFile is no text field: it names the file itself.
inline constexpr std::array<HelpProjectField, 9> helpProjectFields{{
    {&HelpProject::HelpFile, "HelpFile", "Help File", "e_helpfile"},
    {&HelpProject::HelpTitle, "HelpTitle", "Help Title", "e_helptitle"},
    {&HelpProject::RtfFile, "RtfFile", "RTF File", "e_rtffile"},
    {&HelpProject::CopyrightDisplay, "CopyrightDisplay", "Display Copyright",
     "e_copyright_display"},
    {&HelpProject::CopyrightPrint, "CopyrightPrint", "Print/Paste Copyright", "e_copyright_print"},
    {&HelpProject::MainWindowTitle, "MainWindowTitle", "Main Window Title bar text",
     "e_mainw_title"},
    {&HelpProject::MainWindowComment, "MainWindowComment", "Main Window comment",
     "e_mainw_comment"},
    {&HelpProject::PropertyWindowTitle, "PropertyWindowTitle", "Property Window Title bar text",
     "e_propw_title"},
    {&HelpProject::PropertyWindowComment, "PropertyWindowComment", "Property Window comment",
     "e_propw_comment"},
}};

// The question lists the blank fields in the order of the Options dialog,
// where the property window comes before the main window: positions in
// helpProjectFields.
inline constexpr std::array<std::size_t, helpProjectFields.size()> blankCheckOrder{0, 1, 2, 3, 4,
                                                                                   7, 8, 5, 6};

// The project file name after New: a bare name, no folder.
inline constexpr std::string_view UntitledProjectFile = "Untitled.hpj";

// Empties the nine text fields and names the project "Untitled.hpj".
void NewHelpProject(HelpProject &project);

// True when a field is empty once blanks and control characters at both ends
// are removed; ProjectFile is not one of the checked fields.
bool hasBlankFields(const HelpProject &project);

// The question asked before the project is written: the heading, one line per
// blank field (labels in the order of the Options dialog), then "Continue?",
// lines joined by CR LF. With no blank field it is the heading, two line ends
// and "Continue?".
std::string blankFieldsMessage(const HelpProject &project);

// The name the save dialog proposes: the component's short name in lower case
// with ".hpj" once a generation run has set it, else the current project file.
std::string defaultProjectFileName(std::string_view shortName, std::string_view projectFile);
